// The real program's level editor: a brick placed with the mouse, the level
// saved to the player's levels folder and loaded back by a later run, and
// each refusal said in the side panel.
#include <filesystem>

#include <X11/keysym.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_test.h"

using namespace std::chrono_literals;
using KovTest::patience;
using ::testing::HasSubstr;

namespace {

// Where the brick goes, in the level view right of the side panel.
const int brick_x = 460;
const int brick_y = 300;
// An empty spot of the level view beside it.
const int aside_x = 620;
// The side panel's message, under the help texts.
const int message_x = 12;
const int message_y = 50;
const int message_w = 100;
const int message_h = 56;

class EditorTest: public KovTest::ProgramTest
{
protected:
	// Opens the file panel with the side panel's button, names the file
	// and confirms.
	void file_panel(int button_y, const std::string &name)
	{
		click(60, button_y);
		pause(300ms);
		click(510, 201);
		type(name);
		click(615, 149);
		pause(500ms);
	}

	// The side panel's message shows, or is gone, in a picture saved as
	// name.
	void expect_message(const KovTest::Picture &without, bool shown, const std::string &name)
	{
		KovTest::Picture found;
		EXPECT_TRUE(wait_for_picture(
			[&](const KovTest::Picture &p) {
				double d = p.difference(without, message_x, message_y, message_w, message_h);
				return shown ? d>3 : d<0.5;
			},
			patience, &found))
			<< name << "\n" << program->describe_end();
		shot(name);
	}

	void exit_editor()
	{
		click(60, 28);
		ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
		EXPECT_EQ(0, program->exit_code()) << program->describe_end();
	}
};

} // namespace

TEST_F(EditorTest, PlacesSavesAndLoadsBack)
{
	copy_pack(false);
	write_settings();
	start({ "-e" });
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	pause(300ms);
	KovTest::Picture empty = shot("editor_empty");

	// The second brick type of the list, "cube", in the colour the editor
	// offers first, placed with the left button.
	click(60, 510);
	pause(300ms);
	shot("editor_types");
	click(60, 463);
	pause(300ms);
	click(brick_x, brick_y);
	// The brick shows without the cursor's shadow on it once the shadow has
	// been seen to follow the pointer aside and then out of the level.
	point_at(aside_x, brick_y);
	ASSERT_TRUE(wait_for_picture(
		[&](const KovTest::Picture &p) {
			return p.difference(empty, brick_x-20, brick_y-10, 40, 20)>20 &&
			       p.difference(empty, aside_x-20, brick_y-10, 40, 20)>10;
		},
		patience))
		<< program->describe_end();
	point_at(60, 410);
	KovTest::Picture placed;
	ASSERT_TRUE(wait_for_picture(
		[&](const KovTest::Picture &p) { return p.difference(empty, aside_x-20, brick_y-10, 40, 20)<2; }, patience, &placed))
		<< program->describe_end();
	shot("editor_placed");

	file_panel(246, "e2e");
	// Written whole under its own name at the end.
	const std::string path = user_dir()+"/levels/e2e.level";
	ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(path); }, patience)) << program->describe_end();
	shot("editor_saved");
	// Saved in the binary syntax, which keeps the keywords as text.
	const std::string saved = dir.read("user/kalvoro/levels/e2e.level");
	EXPECT_THAT(saved, HasSubstr("brick"));
	EXPECT_THAT(saved, HasSubstr("position"));
	exit_editor();

	// A new run starts empty and loads the level back.
	start({ "-e" });
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	pause(300ms);
	point_at(60, 410);
	file_panel(284, "e2e");
	KovTest::Picture loaded;
	EXPECT_TRUE(wait_for_picture(
		[&](const KovTest::Picture &p) { return p.difference(placed, brick_x-20, brick_y-10, 40, 20)<5; }, patience, &loaded));
	shot("editor_loaded");
	exit_editor();
}

// Each refusal says why in the side panel, and the next action that succeeds
// clears it.
TEST_F(EditorTest, RefusalsSayWhy)
{
	copy_pack(false);
	write_settings();
	// As many bricks as a level file holds: sixteen layers of sixteen by
	// sixteen cubes that only touch.
	std::string full = "size 20 20;\n";
	for(int layer=0; layer<16; ++layer)
		for(int row=0; row<16; ++row)
			for(int column=0; column<16; ++column)
				full += "brick \"cube\" { position "+std::to_string(column-7.5)+" "+std::to_string(row+3.5)+"; layer "
				        +std::to_string(layer)+"; };\n";
	write_user_file("levels/full.level", full);
	start({ "-e" });
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	pause(300ms);
	point_at(60, 410);
	KovTest::Picture quiet = shot("editor_quiet");

	// Up past the highest layer at which bricks stay in play.
	click(60, 510);
	pause(300ms);
	click(60, 463);
	pause(300ms);
	point_at(brick_x, brick_y);
	for(int i=0; i<20; ++i)
		press(XK_Up);
	expect_message(quiet, true, "editor_highest_layer");
	press(XK_Down);
	expect_message(quiet, false, "editor_layer_down");
	for(int i=0; i<18; ++i)
		press(XK_Down);

	// A ninth cube on one spot.
	for(int i=0; i<9; ++i)
		click(brick_x, brick_y);
	expect_message(quiet, true, "editor_overlapping");
	click(brick_x, brick_y, 3);
	expect_message(quiet, false, "editor_deleted");

	// A brick past the most a level file holds.
	point_at(60, 410);
	file_panel(284, "full");
	click(brick_x, brick_y);
	expect_message(quiet, true, "editor_too_many");
	exit_editor();
}

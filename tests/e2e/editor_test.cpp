// The real program's level editor: a brick placed with the mouse, the level
// saved to the player's levels folder, and loaded back by a later run.
#include <filesystem>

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
	point_at(60, 380);
	KovTest::Picture placed;
	ASSERT_TRUE(wait_for_picture(
		[&](const KovTest::Picture &p) { return p.difference(empty, aside_x-20, brick_y-10, 40, 20)<2; }, patience, &placed))
		<< program->describe_end();
	shot("editor_placed");

	file_panel(192, "e2e");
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
	point_at(60, 380);
	file_panel(230, "e2e");
	KovTest::Picture loaded;
	EXPECT_TRUE(wait_for_picture(
		[&](const KovTest::Picture &p) { return p.difference(placed, brick_x-20, brick_y-10, 40, 20)<5; }, patience, &loaded));
	shot("editor_loaded");
	exit_editor();
}

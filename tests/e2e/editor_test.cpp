// The real program's level editor: a brick placed with the mouse, the level
// saved to the player's levels folder and loaded back by a later run, and
// each refusal said in the side panel.
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include <X11/keysym.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/world/camera.h"
#include "game/world/level.h"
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
const int message_y = 48;
const int message_w = 100;
const int message_h = 72;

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
		// The entry keeps the last name.
		for(int i = 0; i < 12; ++i)
			press(XK_BackSpace, 20ms);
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
		    [&](const KovTest::Picture &p)
		    {
			    double d = p.difference(without, message_x, message_y, message_w, message_h);
			    return shown ? d > 3 : d < 0.5;
		    },
		    patience, &found))
		    << name << "\n"
		    << program->describe_end();
		shot(name);
	}

	/* As many overlapping pairs as a level file holds, then one lone cube
	where the pointer at (x, y) puts the cursor: another cube there makes
	one pair too many.  Cubes two to a spot on every half unit of the left
	of the level, each overlapping those of the eight spots around it, and
	pairs of cubes apart from everything for the last few pairs. */
	static std::string level_of_most_pairs(int x, int y)
	{
		const float width = 40;
		const float height = 30;
		Camera camera(width, height, 0.39269908169872414, 800.0f / 600);
		camera.set_margins(0.15, 0);
		Vector3 p = camera.unproject((2.0f * x - 800) / 800, (2.0f * y - 600) / 600);
		const float cursor_x = std::round(p.x * 2) / 2;
		const float cursor_y = std::round(p.y * 2) / 2;

		auto cube = [](float bx, float by)
		{ return "brick \"cube\" { position " + std::to_string(bx) + " " + std::to_string(by) + "; };\n"; };
		std::string level = "size 40 30;\n";
		std::map<std::pair<int, int>, unsigned> on_spot;
		unsigned pairs = 0;
		bool full = false;
		for(int spot = 0; !full; ++spot)
		{
			// Spots in rows of 28, each taking two cubes.
			const int column = -39 + spot / 2 % 28;
			const int row = 5 + spot / 56;
			unsigned more = 0;
			for(int dy = -1; dy <= 1; ++dy)
				for(int dx = -1; dx <= 1; ++dx)
				{
					auto i = on_spot.find(std::make_pair(column + dx, row + dy));
					more += (i != on_spot.end() ? i->second : 0);
				}
			full = pairs + more > Level::Loader::max_overlap_pairs;
			if(!full)
			{
				pairs += more;
				++on_spot[std::make_pair(column, row)];
				level += cube(column / 2.0f, row / 2.0f);
			}
		}
		for(unsigned k = 0; pairs < Level::Loader::max_overlap_pairs; ++k, ++pairs)
			level += cube(8 + 2 * (k % 6), 4 + 2 * (k / 6)) + cube(8 + 2 * (k % 6), 4 + 2 * (k / 6));
		return level + cube(cursor_x, cursor_y);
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

	file_panel(266, "e2e");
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
	file_panel(304, "e2e");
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
	for(int layer = 0; layer < 16; ++layer)
		for(int row = 0; row < 16; ++row)
			for(int column = 0; column < 16; ++column)
				full += "brick \"cube\" { position " + std::to_string(column - 7.5) + " " + std::to_string(row + 3.5) +
				        "; layer " + std::to_string(layer) + "; };\n";
	std::filesystem::create_directories(user_dir() + "/levels");
	write_user_file("levels/full.level", full);
	write_user_file("levels/pairs.level", level_of_most_pairs(brick_x, brick_y));
	start({"-e"});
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
	for(int i = 0; i < 20; ++i)
		press(XK_Up);
	expect_message(quiet, true, "editor_highest_layer");
	press(XK_Down);
	expect_message(quiet, false, "editor_layer_down");
	for(int i = 0; i < 18; ++i)
		press(XK_Down);

	// A ninth cube on one spot.
	for(int i = 0; i < 9; ++i)
		click(brick_x, brick_y);
	expect_message(quiet, true, "editor_overlapping");
	click(brick_x, brick_y, 3);
	expect_message(quiet, false, "editor_deleted");

	// A cube on the lone one, which makes one overlapping pair too many.
	point_at(60, 410);
	file_panel(304, "pairs");
	click(brick_x, brick_y);
	expect_message(quiet, true, "editor_too_many_pairs");
	press(XK_Left);
	expect_message(quiet, false, "editor_turned");

	// A brick past the most a level file holds.
	point_at(60, 410);
	file_panel(304, "full");
	click(brick_x, brick_y);
	expect_message(quiet, true, "editor_too_many");
	exit_editor();
}

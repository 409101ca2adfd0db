// The real program's Gameplay settings: the "Physics steps" dropdown opens
// its list over "Exploding bricks".  A row chosen there never reaches the
// toggle underneath; when the pointer wanders off the settings box the list
// closes, and a press where it was acts on what shows there.
#include <gtest/gtest.h>

#include "program_test.h"

using KovTest::patience;

namespace {

// Layout coordinates of the bundled pack's menus (800 x 600, y up).
const int settings_button[] = { 400, 198 };
const int gameplay_button[] = { 400, 382 };
const int physics_dropdown[] = { 490, 371 };
// The list's second row, "Low (71/s)", lies over "Exploding bricks".
const int second_row[] = { 490, 327 };
const int screen_title[] = { 400, 550 };
const int gameplay_back[] = { 260, 150 };
const int settings_save[] = { 400, 156 };

// Where the list opens below the dropdown.
const int list_area[] = { 370, 256, 240, 100 };
// The settings boxes of the two screens.
const int box_area[] = { 170, 110, 460, 340 };

class SettingsDropdownTest: public KovTest::ProgramTest
{
protected:
	KovTest::Picture main_menu;

	void click_at(const int *point) { click(point[0], point[1]); }

	double list_difference(const KovTest::Picture &a, const KovTest::Picture &b) const
	{
		return a.difference(b, list_area[0], list_area[1], list_area[2], list_area[3]);
	}

	// From the main menu to the Gameplay screen, the pointer left on the
	// screen's title; returns the screen as it shows there.
	KovTest::Picture open_gameplay()
	{
		click_at(settings_button);
		click_at(gameplay_button);
		point_at(screen_title[0], screen_title[1]);
		KovTest::Picture gameplay;
		EXPECT_TRUE(wait_for_picture(
			[&](const KovTest::Picture &p) {
				return p.difference(main_menu, box_area[0], box_area[1], box_area[2], box_area[3])>10;
			},
			patience, &gameplay))
			<< program->describe_end();
		return gameplay;
	}

	void open_list(const KovTest::Picture &closed)
	{
		click_at(physics_dropdown);
		EXPECT_TRUE(wait_for_picture([&](const KovTest::Picture &p) { return list_difference(p, closed)>10; }, patience))
			<< program->describe_end();
	}

	// Back, then Save, which writes the settings file and returns to the
	// main menu; waits until the file says what it should.
	void save_and_expect(const std::string &line)
	{
		click_at(gameplay_back);
		click_at(settings_save);
		EXPECT_TRUE(wait_until([&] { return read_user_file("conf").find(line)!=std::string::npos; }, patience))
			<< read_user_file("conf");
	}
};

} // namespace

TEST_F(SettingsDropdownTest, ListOverAToggle)
{
	copy_pack(false);
	write_settings("explosions true;\n");
	start();
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	main_menu = grab();

	// The pointer stays on the list: the row is chosen and the toggle under
	// it keeps its value.
	KovTest::Picture closed = open_gameplay();
	open_list(closed);
	shot("settings_list_open");
	click_at(second_row);
	save_and_expect("physics_quality 1;");
	EXPECT_NE(read_user_file("conf").find("explosions true;"), std::string::npos) << read_user_file("conf");

	// The pointer goes up to the title and back onto the row: the list
	// closed when it left, so the press is the toggle's, which shows there
	// now, and no row is chosen.
	// Back at the main menu: its title shows again.
	ASSERT_TRUE(wait_for_picture([&](const KovTest::Picture &p) { return p.difference(main_menu, 0, 420, 800, 180)<3; },
	                             patience))
		<< program->describe_end();
	closed = open_gameplay();
	open_list(closed);
	point_at(screen_title[0], screen_title[1]);
	EXPECT_TRUE(wait_for_picture([&](const KovTest::Picture &p) { return list_difference(p, closed)<3; }, patience))
		<< program->describe_end();
	shot("settings_list_left");
	click_at(second_row);
	save_and_expect("explosions false;");
	EXPECT_NE(read_user_file("conf").find("physics_quality 1;"), std::string::npos) << read_user_file("conf");

	close_window();
	ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
	EXPECT_EQ(0, program->exit_code()) << program->describe_end();
}

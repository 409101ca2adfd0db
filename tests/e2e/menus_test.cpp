// The menus of the real program on the whole bundled pack: into a level
// and back out, then quit.
#include <filesystem>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "program_test.h"

using namespace std::chrono_literals;
using KovTest::patience;

namespace {

class MenusTest: public KovTest::ProgramTest
{ };

} // namespace

TEST_F(MenusTest, PlayALevelAndComeBack)
{
	copy_pack(true);
	write_settings();
	start();
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	pause(300ms);
	KovTest::Picture main_menu = shot("menus_main");

	KovTest::Picture levels;
	ASSERT_TRUE(play_first_level(main_menu, levels)) << program->describe_end();
	pause(1s);
	shot("menus_level");

	// Escape leaves the level for the list it was started from.
	press(XK_Escape);
	KovTest::Picture back;
	ASSERT_TRUE(wait_for_picture([&](const KovTest::Picture &p) { return p.difference(levels, 0, 0, 800, 600)<3; },
	                             patience, &back))
		<< program->describe_end();
	shot("menus_back");

	click(240, 80);
	ASSERT_TRUE(wait_for_picture([&](const KovTest::Picture &p) { return p.difference(main_menu, 0, 0, 800, 600)<3; },
	                             patience));
	click(400, 78);
	ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
	EXPECT_EQ(0, program->exit_code()) << program->describe_end();
	// A level left before its end keeps no score.
	EXPECT_FALSE(std::filesystem::exists(user_dir()+"/score"));
}

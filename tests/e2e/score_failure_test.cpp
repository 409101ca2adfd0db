// A score that cannot be saved at the end of a game: the per-user "score"
// taken by a folder.  The real program says so over the darkened game and
// goes back to the menus instead of ending.
#include <filesystem>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "program_test.h"

using namespace std::chrono_literals;
using KovTest::patience;

namespace {

class ScoreFailureTest: public KovTest::ProgramTest
{ };

} // namespace

TEST_F(ScoreFailureTest, GameOverWithTheScoreFileTakenGoesBackToTheMenus)
{
	copy_pack(false);
	write("data/99_e2e.data",
	      "level \"fall\" { size 20 15; bonus_chance 0; brick \"normal\" { position 0 11; color \"red\"; }; };\n");
	// One life.
	write_settings("difficulty 3;\n");
	std::filesystem::create_directories(user_dir()+"/score");
	start();
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	pause(300ms);
	KovTest::Picture main_menu = shot("score_failed_menu");

	KovTest::Picture levels;
	ASSERT_TRUE(play_first_level(main_menu, levels)) << program->describe_end();
	pause(300ms);
	// A part of the floor that nothing crosses; it darkens at "GAME OVER".
	const double lit = shot("score_failed_play").brightness(120, 150, 150, 150);

	// Held, the flip key tilts the paddle until the ball rolls off.
	fake_key(XK_z, true);
	XSync(user, False);
	KovTest::Picture over;
	const bool darkened = wait_for_picture(
		[&](const KovTest::Picture &p) { return p.brightness(120, 150, 150, 150)<lit*0.7; }, patience, &over);
	fake_key(XK_z, false);
	XSync(user, False);
	ASSERT_TRUE(darkened) << program->describe_end();

	// The message's panel lies over the middle of the darkened game.
	ASSERT_TRUE(wait_for_picture([&](const KovTest::Picture &p) { return p.difference(over, 110, 200, 580, 200)>8; },
	                             patience))
		<< program->describe_end();
	pause(500ms);
	shot("score_failed_message");

	ASSERT_TRUE(wait_for_picture([&](const KovTest::Picture &p) { return p.difference(levels, 0, 0, 800, 600)<3; },
	                             patience))
		<< program->describe_end();
	EXPECT_TRUE(program->running());
	EXPECT_TRUE(std::filesystem::is_directory(user_dir()+"/score"));

	close_window();
	ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
	EXPECT_EQ(0, program->exit_code()) << program->describe_end();
	EXPECT_EQ("", program->error_output());
}

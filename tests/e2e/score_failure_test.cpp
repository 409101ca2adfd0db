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
	// The floor darkens at "GAME OVER".
	const double lit = shot("score_failed_play").brightness(field_x, field_y, field_w, field_h);

	// Held, the flip key tilts the paddle until the ball rolls off.
	fake_key(XK_z, true);
	XSync(user, False);
	const bool over = wait_for_picture([&](const KovTest::Picture &p) { return darkened(p, lit); }, patience);
	fake_key(XK_z, false);
	XSync(user, False);
	ASSERT_TRUE(over) << program->describe_end();

	// The message's panel over the middle of the game, known by its title.
	ASSERT_TRUE(
	    wait_for_picture([&](const KovTest::Picture &p) { return shows_bright_text(p, 250, 364, 300, 18); }, patience))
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

#include <string>

#include <gtest/gtest.h>

#include "game/app/game.h"
#include "kov/gltk/label.h"
#include "kov/gltk/user_interface.h"
#include "game/world/ball.h"
#include "game/world/world.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"

#include "play_folder.h"

using namespace Kov;

namespace {

class GameTest: public KovTest::PlayFolderTest
{
protected:
	void SetUp() override
	{
		PlayFolderTest::SetUp();
		copy_pack(true);
		// One row of bricks across the whole floor, no bonuses.
		dir.write("data/99_row.data",
		          "level \"row\" { size 4.2 15; bonus_chance 0;"
		          " brick \"normal\" { position -1.05 11; }; brick \"normal\" { position 1.05 11; }; };\n");
	}

	static std::string positions(const Game &game)
	{
		std::string result;
		for(const Ball *o: game.get_world().get_balls())
		{
			Vector3 p = o->get_position();
			result += std::to_string(p.x)+","+std::to_string(p.y)+","+std::to_string(p.z)+";";
		}
		return result;
	}

	static void shot(KovTest::PlayKalvoro &app, Game &game, const std::string &name)
	{
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		game.render();
		KovTest::save_screenshot(name, app.get_window_width(), app.get_window_height());
	}

	std::string label(KovTest::PlayKalvoro &app, const std::string &name)
	{
		return app.get_resources().get<GLtk::UserInterface>("game")->get_widget<GLtk::Label>(name).get_text();
	}
};

} // namespace

// A level named on the command line is played at once; back leaves it
// without a score.
TEST_F(GameTest, NamedLevelPlaysAndBackLeavesWithoutScore)
{
	std::unique_ptr<KovTest::PlayKalvoro> app = start_app({ "row" });
	ASSERT_EQ(1u, app->get_states().size());
	Game *game = dynamic_cast<Game *>(app->get_states().back());
	ASSERT_NE(nullptr, game);
	EXPECT_EQ("Lives: 5", label(*app, "lbl_lives"));
	EXPECT_EQ("Single level", label(*app, "lbl_level"));
	EXPECT_EQ("0", label(*app, "lbl_score"));
	EXPECT_EQ(Game::PLAYING, game->get_phase());

	for(int i = 0; i<10; ++i)
		app->tick();
	shot(*app, *game, "play_hud");

	// Paused, the world stands still.
	app->get_controls().pause.signal_press.emit();
	EXPECT_EQ(Game::PAUSED, game->get_phase());
	const std::string before = positions(*game);
	for(int i = 0; i<10; ++i)
		app->tick();
	EXPECT_EQ(before, positions(*game));
	shot(*app, *game, "play_paused");
	app->get_controls().pause.signal_press.emit();
	EXPECT_EQ(Game::PLAYING, game->get_phase());

	app->get_controls().back.signal_press.emit();
	EXPECT_FALSE(run_until(*app, [] { return false; }, 5));
	EXPECT_TRUE(app->get_states().empty());
	EXPECT_TRUE(app->get_high_scores().get_boards().empty());
}

TEST(GameRules, StartLivesAndStepLengthStayInRange)
{
	EXPECT_EQ(7, Game::start_lives(0));
	EXPECT_EQ(5, Game::start_lives(1));
	EXPECT_EQ(3, Game::start_lives(2));
	EXPECT_EQ(1, Game::start_lives(3));
	EXPECT_EQ(1, Game::start_lives(4));
	EXPECT_EQ(1, Game::start_lives(4000000000u));
	EXPECT_EQ(Time::msec*20, Game::step_length(0));
	EXPECT_EQ(Time::msec*10, Game::step_length(2));
	EXPECT_EQ(Time::msec*5, Game::step_length(4));
	EXPECT_EQ(Time::msec*5, Game::step_length(9));
}

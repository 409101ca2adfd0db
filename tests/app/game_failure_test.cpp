// Play that cannot go on: whatever a world step throws ends the level with
// the message shown, and the game goes back to the screen it came from.
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "game/app/front_end.h"
#include "game/app/game.h"
#include "game/app/high_scores.h"
#include "game/world/level.h"
#include "game/world/world.h"
#include "kov/core/exception.h"
#include "kov/gltk/label.h"
#include "kov/gltk/user_interface.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"

#include "play_folder.h"

namespace {

// The world reads its settings through the host in every step; armed, the
// next read throws, as a fault deep in a step would.
class ThrowingKalvoro: public KovTest::PlayKalvoro
{
public:
	mutable bool armed = false;
	// Reads let through before the armed one: a World built in part is
	// the level's to take apart.
	mutable unsigned pass = 0;

	using KovTest::PlayKalvoro::PlayKalvoro;

	const WorldSettings &get_world_settings() const override
	{
		if(armed && pass)
			--pass;
		else if(armed)
		{
			armed = false;
			throw Kov::Exception("Unknown color ()");
		}
		return KovTest::PlayKalvoro::get_world_settings();
	}
};

class GameFailureTest: public KovTest::PlayFolderTest
{
protected:
	std::unique_ptr<ThrowingKalvoro> app;

	void SetUp() override
	{
		PlayFolderTest::SetUp();
		copy_pack(true);
		dir.write("data/99_row.data", "level \"row\" { size 20 15; bonus_chance 0; brick \"normal\" { position 0 8; }; };\n");
		dir.write("data/99_series.data", "series \"row series\" { level \"row\"; };\n");
		// The one brick to break lies outside the play box, so the first
		// step clears the level; the steel brick ticks after that.
		dir.write("data/98_lost.data",
		          "level \"lost\" { size 20 15; bonus_chance 0;"
		          " brick \"normal\" { position 0 1000; }; brick \"steel\" { position 0 8; }; };\n");
		std::vector<std::string> args{ "kalvoro" };
		std::vector<char *> argv{ &args[0][0], nullptr };
		app.reset(new ThrowingKalvoro(1, argv.data()));
		app->start();
	}

	void TearDown() override
	{
		app.reset();
		PlayFolderTest::TearDown();
	}

	std::string label(const std::string &name)
	{
		return app->get_resources().get<Kov::GLtk::UserInterface>("game")->get_widget<Kov::GLtk::Label>(name).get_text();
	}
};

} // namespace

TEST_F(GameFailureTest, StepThatThrowsEndsTheLevelAndReturnsToTheMenus)
{
	ASSERT_EQ(1u, app->get_states().size());
	ASSERT_NE(nullptr, dynamic_cast<FrontEnd *>(app->get_states().back()));
	Game *game = new Game(*app, *app->get_resources().get<Level>("row"), "Lrow");
	app->push_state(game);
	ASSERT_TRUE(run_until(*app, [&] { return game->get_last_steps()>0; }, 1000));

	app->armed = true;
	ASSERT_TRUE(run_until(*app, [&] { return game->get_phase()==Game::FAILED; }, 100));
	EXPECT_FALSE(app->armed);
	EXPECT_EQ("The level could not go on", label("lbl_message_title"));
	EXPECT_EQ("Unknown color ()", label("lbl_message"));

	// Frames go on, the world stopped.
	for(unsigned i=0; i<3; ++i)
		app->tick();
	EXPECT_EQ(Game::FAILED, game->get_phase());
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	game->render();
	KovTest::save_screenshot("play_failed", app->get_window_width(), app->get_window_height());

	// A while later the menus are back, and no score was kept.
	ASSERT_TRUE(run_until(*app, [&] { return app->get_states().size()==1; }));
	EXPECT_NE(nullptr, dynamic_cast<FrontEnd *>(app->get_states().back()));
	EXPECT_TRUE(app->get_high_scores().get_boards().empty());
	app->tick();
}

// A series chosen in the menus whose first level cannot be built: the game
// shows why instead of ending the program, and the menus come back.
TEST_F(GameFailureTest, LevelThatCannotStartFromTheMenusShowsWhyAndReturns)
{
	FrontEnd *menus = dynamic_cast<FrontEnd *>(app->get_states().back());
	ASSERT_NE(nullptr, menus);

	// Building the world throws, once the World itself is made.
	app->armed = true;
	app->pass = 1;
	menus->start_series("row series");
	EXPECT_FALSE(app->armed);
	ASSERT_EQ(2u, app->get_states().size());
	Game *game = dynamic_cast<Game *>(app->get_states().back());
	ASSERT_NE(nullptr, game);
	EXPECT_EQ(Game::FAILED, game->get_phase());
	EXPECT_EQ("The level could not start", label("lbl_message_title"));
	EXPECT_EQ("Unknown color ()", label("lbl_message"));

	app->tick();
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	game->render();
	KovTest::save_screenshot("start_failed", app->get_window_width(), app->get_window_height());

	ASSERT_TRUE(run_until(
	    *app, [&] { return app->get_states().size() == 1; }, KovTest::patience));
	EXPECT_EQ(menus, app->get_states().back());
	EXPECT_TRUE(app->get_high_scores().get_boards().empty());
}

// The step that clears the level throws after it: the next level, and with
// it the end of the game that would enter the score, never come; only the
// way back does.
TEST_F(GameFailureTest, FailureAfterTheLevelIsClearedOnlyGoesBack)
{
	Game *game = Game::start(*app, *app->get_resources().get<Level>("lost"), "Llost");
	app->push_state(game);
	ASSERT_EQ(Game::PLAYING, game->get_phase());

	app->armed = true;
	bool cleared = false;
	game->get_world().signal_level_cleared.connect([&cleared] { cleared = true; });
	ASSERT_TRUE(run_until(
	    *app, [&] { return game->get_phase() != Game::PLAYING; }, 100));
	EXPECT_TRUE(cleared);
	EXPECT_EQ(Game::FAILED, game->get_phase());
	EXPECT_EQ("The level could not go on", label("lbl_message_title"));

	bool stayed_failed = true;
	ASSERT_TRUE(run_until(
	    *app,
	    [&]
	    {
		    if(app->get_states().size() == 1)
			    return true;
		    stayed_failed = stayed_failed && game->get_phase() == Game::FAILED;
		    return false;
	    },
	    KovTest::patience));
	EXPECT_TRUE(stayed_failed);
	EXPECT_NE(nullptr, dynamic_cast<FrontEnd *>(app->get_states().back()));
	// The end of the game would have entered the score under "Llost".
	EXPECT_TRUE(app->get_high_scores().get_boards().empty());
}

// A level named on the command line that cannot be built still ends the
// program with its message, as a missing one does.
TEST_F(GameFailureTest, LevelThatCannotStartFromTheCommandLineThrows)
{
	app.reset();
	std::vector<std::string> args{ "kalvoro", "row" };
	std::vector<char *> argv{ &args[0][0], &args[1][0], nullptr };
	app.reset(new ThrowingKalvoro(2, argv.data()));
	app->armed = true;
	app->pass = 1;
	EXPECT_EQ("Unknown color ()", KovTest::error_of<Kov::Exception>([&] { app->start(); }));
	EXPECT_TRUE(app->get_states().empty());
}

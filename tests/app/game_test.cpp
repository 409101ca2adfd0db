#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/app/award_screen.h"
#include "game/app/game.h"
#include "game/world/ball.h"
#include "game/world/level.h"
#include "game/world/random.h"
#include "game/world/series.h"
#include "game/world/world.h"
#include "kov/core/time.h"
#include "kov/gl/font.h"
#include "kov/strings/format.h"
#include "kov/gltk/label.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/style.h"
#include "kov/gltk/user_interface.h"
#include "kov/window/app_window.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"

#include "play_folder.h"

// Last: Xlib's macros would clash with the engine's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace Kov;

namespace {

// One row of bricks across a floor no wider than the paddle, no bonuses.  A
// light pull up the table carries the ball let go at the middle into both
// bricks at once, fast enough to break them; it cannot get past the paddle.
const char row_level[] = "size 4.2 15; gravity -0.5; bonus_chance 0;"
                         " brick \"normal\" { position -1.05 5; }; brick \"normal\" { position 1.05 5; };";

// A wide floor under a pull so strong that a ball let go from the tilted
// paddle rolls off it and falls at once; the brick is out of its reach.
const char drop_level[] = "size 20 15; gravity 400; bonus_chance 0; brick \"normal\" { position 8 14; };";

class GameTest: public KovTest::PlayFolderTest
{
protected:
	// The player, on the tests' private X server.
	::Display *user = nullptr;

	void SetUp() override
	{
		PlayFolderTest::SetUp();
		copy_pack(true);
		dir.write("data/99_row.data", std::string("level \"row\" { ")+row_level+" };\n");
		// Loose level files, read by name on their first lookup.
		dir.write("data/row.level", row_level);
		dir.write("data/drop.level", drop_level);
		user = XOpenDisplay(nullptr);
		ASSERT_NE(nullptr, user);
	}

	void TearDown() override
	{
		if(user)
			XCloseDisplay(user);
		PlayFolderTest::TearDown();
	}

	// Keys go to the window under the pointer.
	void point_at(KovTest::PlayKalvoro &app)
	{
		int x = 0;
		int y = 0;
		::Window child;
		XTranslateCoordinates(user, app.get_window().get_handle(), DefaultRootWindow(user), 0, 0, &x, &y, &child);
		XTestFakeMotionEvent(user, DefaultScreen(user), x+app.get_window_width()/2, y+app.get_window_height()/2, CurrentTime);
		XSync(user, False);
	}

	void key(unsigned long keysym, bool press)
	{
		XTestFakeKeyEvent(user, XKeysymToKeycode(user, keysym), press, CurrentTime);
		XSync(user, False);
	}

	// Frames for that long, or until the condition holds.
	static void run_for(KovTest::PlayKalvoro &app, const Time::TimeDelta &d, const std::function<bool()> &until = nullptr)
	{
		const Time::TimeStamp end = Time::monotonic_now() + d;
		run_until(app, [&] { return Time::monotonic_now() >= end || (until && until()); });
	}

	static Game &game_of(KovTest::PlayKalvoro &app)
	{
		for(State *s: app.get_states())
			if(Game *game = dynamic_cast<Game *>(s))
				return *game;
		throw std::logic_error("no play state");
	}

	static AwardScreen *award_screen(KovTest::PlayKalvoro &app)
	{
		return app.get_states().empty() ? nullptr : dynamic_cast<AwardScreen *>(app.get_states().back());
	}

	// Draws the stack as a frame does and saves the picture.
	static void shot_stack(KovTest::PlayKalvoro &app, const std::string &name)
	{
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		for(State *s: app.get_states())
			s->render();
		KovTest::save_screenshot(name, app.get_window_width(), app.get_window_height());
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
	EXPECT_FALSE(app->get_resources().get<GLtk::UserInterface>("game")->get_widget<GLtk::Panel>("pnl_perfdata").is_visible());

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

// The whole course of a single level: launched on the flip key, cleared,
// its awards counted into the total, the score entered under the level's
// name, and the loop ends with 0 once the stack is empty.  The level is a
// loose file that no data file declares.
TEST_F(GameTest, ClearedLevelCountsAwardsAndRecordsTheScore)
{
	std::unique_ptr<KovTest::PlayKalvoro> app = start_app({ "row.level" });
	Game &game = game_of(*app);
	EXPECT_EQ("Lives: 5", label(*app, "lbl_lives"));
	EXPECT_EQ("Single level", label(*app, "lbl_level"));
	EXPECT_EQ("0", label(*app, "lbl_score"));

	// Held on the paddle until the flip.
	point_at(*app);
	for(int i = 0; i<5; ++i)
		app->tick();
	const std::string held = positions(game);
	for(int i = 0; i<15; ++i)
		app->tick();
	EXPECT_EQ(held, positions(game));
	key(XK_x, true);
	key(XK_x, false);
	run_for(*app, Time::msec*200);
	EXPECT_NE(held, positions(game));

	// Should a new ball come to rest on the paddle, it is launched too.  The
	// limit is frames: a loaded machine runs the world behind the clock.
	ASSERT_TRUE(run_until(*app, [&] {
		if(positions(game)==held)
		{
			key(XK_x, true);
			key(XK_x, false);
		}
		return game.get_phase()!=Game::PLAYING;
	}, 20000));
	ASSERT_EQ(Game::CLEARED, game.get_phase());
	EXPECT_EQ("Lives: 5", label(*app, "lbl_lives"));
	const unsigned cleared_score = game.get_score();
	EXPECT_GT(cleared_score, 0u);
	EXPECT_EQ(std::to_string(cleared_score), label(*app, "lbl_score"));
	// No ball was lost: the level earned "Immortal".
	const World::AwardMap awards = game.get_world().get_awards();
	ASSERT_EQ(1u, awards.count("Immortal"));
	unsigned award_points = 0;
	for(const auto &a: awards)
		award_points += a.second;

	// The splash text's burst is over after half a second.
	run_for(*app, Time::msec*600);
	ASSERT_EQ(Game::CLEARED, game.get_phase());
	shot_stack(*app, "play_clear");

	// Two seconds after "CLEAR!" the award screen counts up from the score.
	ASSERT_TRUE(run_until(*app, [&] { return award_screen(*app)!=nullptr; }, KovTest::patience));
	EXPECT_EQ(Game::AWARDS, game.get_phase());
	EXPECT_EQ(std::to_string(cleared_score), label(*app, "lbl_total_score"));
	// The frame that starts the count, measured from the one before.
	Time::TimeStamp last_frame = Time::monotonic_now();
	Time::TimeDelta first_counted;
	ASSERT_TRUE(run_until(*app, [&] {
		const Time::TimeStamp now = Time::monotonic_now();
		first_counted = now-last_frame;
		last_frame = now;
		AwardScreen *screen = award_screen(*app);
		return !screen || screen->get_total()>cleared_score;
	}, KovTest::patience));
	ASSERT_NE(nullptr, award_screen(*app));
	shot_stack(*app, "play_awards");
	std::vector<unsigned> totals;
	ASSERT_TRUE(run_until(*app, [&] {
		totals.push_back(std::stoul(label(*app, "lbl_total_score")));
		AwardScreen *screen = award_screen(*app);
		return !screen || !screen->is_counting();
	}, KovTest::patience));
	ASSERT_NE(nullptr, award_screen(*app));
	EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
	// The first row counts over frames, not at once, unless a loaded
	// machine's frame outlasted the row's whole time: the square root of its
	// points in hundredths of a second.
	const Time::TimeDelta first_row = Time::msec*(std::sqrt(double(awards.begin()->second))*10);
	if(first_counted<first_row/2)
	{
		EXPECT_LT(totals.front(), totals.back()) << first_counted;
	}
	EXPECT_EQ(cleared_score+award_points, totals.back());

	// The rest runs in the game's own loop, which ends when the stack does.
	EXPECT_EQ(0, app->loop());
	EXPECT_TRUE(app->get_states().empty());
	const ScoreBoard &board = app->get_high_scores().get_board("row.level");
	ASSERT_EQ(1u, board.get_entries().size());
	EXPECT_EQ(cleared_score+award_points, board.get_entries().begin()->score);
	EXPECT_EQ(0u, board.get_entries().begin()->levels);
	EXPECT_EQ("Player", board.get_entries().begin()->name);
	EXPECT_NE(std::string::npos, read_user_file("score").find("row.level"));
}

// Every lost ball costs a life; the last one ends the game with "GAME OVER",
// and four seconds later the score is entered and the play state goes.
TEST_F(GameTest, LosingEveryLifeEndsTheGameAndRecordsTheScore)
{
	std::unique_ptr<KovTest::PlayKalvoro> app = start_app({ "drop.level" });
	Game &game = game_of(*app);
	point_at(*app);
	Time::TimeStamp before_loss;
	for(int lives = 5; lives>0; --lives)
	{
		ASSERT_EQ(Game::PLAYING, game.get_phase());
		// Held down, the flip key keeps the paddle tilted.
		key(XK_x, true);
		// Before the frame that loses the ball.
		EXPECT_TRUE(run_until(*app, [&] {
			if(game.get_lives()<lives)
				return true;
			before_loss = Time::monotonic_now();
			return false;
		}, 1000)) << lives;
		key(XK_x, false);
		EXPECT_EQ("Lives: "+std::to_string(lives-1), label(*app, "lbl_lives"));
	}
	ASSERT_EQ(Game::GAME_OVER, game.get_phase());
	// No new ball: the world stops.
	EXPECT_TRUE(game.get_world().get_balls().empty());
	run_for(*app, Time::msec*600);
	shot_stack(*app, "play_game_over");
	EXPECT_TRUE(app->get_high_scores().get_boards().empty());

	// Pause does nothing now.
	app->get_controls().pause.signal_press.emit();
	EXPECT_EQ(Game::GAME_OVER, game.get_phase());

	EXPECT_FALSE(run_until(*app, [] { return false; }, KovTest::patience));
	EXPECT_GE(Time::monotonic_now() - before_loss, Time::sec * 4);
	const ScoreBoard &board = app->get_high_scores().get_board("drop.level");
	ASSERT_EQ(1u, board.get_entries().size());
	EXPECT_EQ(0u, board.get_entries().begin()->score);
}

// With the debug option the performance panel shows, and its figures are
// those of the frames played; before any frame is timed every share is 0.
TEST_F(GameTest, DebugPanelShowsLiveFigures)
{
	std::unique_ptr<KovTest::PlayKalvoro> app = start_app({ "-g", "row.level" });
	Game &game = game_of(*app);
	GLtk::UserInterface &ui = *app->get_resources().get<GLtk::UserInterface>("game");
	EXPECT_TRUE(ui.get_widget<GLtk::Panel>("pnl_perfdata").is_visible());

	game.tick();
	EXPECT_EQ("Coll/Step/Rend:  0%/ 0%/ 0%", label(*app, "lbl_tickperf"));

	// The labels show the frames before the current one.
	unsigned frames = 0;
	run_for(*app, Time::sec*60, [&] { return ++frames>20; });
	const std::string frame = label(*app, "lbl_framerate");
	EXPECT_EQ(0u, frame.find("Frametime: ")) << frame;
	EXPECT_NE("Frametime: 0", frame);
	unsigned collide = 0;
	unsigned step = 0;
	unsigned render = 0;
	ASSERT_EQ(3, std::sscanf(label(*app, "lbl_tickperf").c_str(), "Coll/Step/Rend: %u%%/%u%%/%u%%", &collide, &step, &render))
		<< label(*app, "lbl_tickperf");
	// The profiler's averages lose calls shorter than its period in
	// microseconds, so a tiny level's physics may show 0.
	EXPECT_GT(render, 0u);
	EXPECT_LE(collide+step+render, 101u);
	EXPECT_EQ("Objects: "+std::to_string(game.get_world().get_object_count()), label(*app, "lbl_objects"));
	EXPECT_GE(game.get_world().get_object_count(), 4u);
	EXPECT_EQ("Contacts: "+std::to_string(game.get_world().get_contact_count()), label(*app, "lbl_contacts"));

	// Frames this slow print milliseconds; a fast machine's figures come in
	// microseconds, which the panel's font must be able to show.
	const GLtk::Label &frame_label = ui.get_widget<GLtk::Label>("lbl_framerate");
	ASSERT_NE(nullptr, frame_label.get_style());
	EXPECT_GT(frame_label.get_style()->get_font().get_glyph_advance(0xB5), 0.0f);
	ui.get_widget<GLtk::Label>("lbl_framerate").set_text((FormatString("Frametime: %s") % (Time::usec*840)).str());
	shot_stack(*app, "play_debug");
}

// Slow motion, a debugging aid, runs the world at a 25th of real time; the
// control does nothing without the debug option.
TEST_F(GameTest, SlowMotionOnlyWithTheDebugOption)
{
	// World steps over at least ten frames from a pause's end, with the time
	// they took and the steps of the frame before.
	struct Run
	{
		unsigned steps = 0;
		unsigned last = 0;
		Time::TimeDelta elapsed;
		// A quarter second a step at most, and one at the start; steps a
		// frame fall by one at a time, so those of the frame before add
		// what they can.
		unsigned slow_bound(bool ramp) const
		{
			return static_cast<unsigned>(elapsed/(Time::msec*250))+2+(ramp ? last*(last-1)/2 : 0);
		}
	};
	auto run = [this](KovTest::PlayKalvoro &app) {
		Game &game = game_of(app);
		app.tick();
		// A resume makes up no time: whatever the first frames lagged is
		// gone.
		app.get_controls().pause.signal_press.emit();
		app.get_controls().pause.signal_press.emit();
		app.get_controls().slow_motion.signal_press.emit();
		Run r;
		r.last = game.get_last_steps();
		unsigned frames = 0;
		const Time::TimeStamp start = Time::monotonic_now();
		run_until(app, [&] {
			if(frames++)
				r.steps += game.get_last_steps();
			return frames > 10 && Time::monotonic_now() - start >= Time::msec * 300;
		});
		r.elapsed = Time::monotonic_now() - start;
		return r;
	};

	{
		std::unique_ptr<KovTest::PlayKalvoro> app = start_app({ "row.level" });
		const Run r = run(*app);
		EXPECT_GT(r.steps, r.slow_bound(false)) << r.elapsed;
	}
	std::unique_ptr<KovTest::PlayKalvoro> app = start_app({ "-g", "row.level" });
	const Run r = run(*app);
	EXPECT_LE(r.steps, r.slow_bound(true)) << r.elapsed << ", " << r.last;
}

// The background comes from the game's own generator: the same seed, the
// same background.
TEST_F(GameTest, BackgroundFollowsTheSeed)
{
	std::unique_ptr<KovTest::PlayKalvoro> app = start_app({ "row.level" });
	const Level &level = *app->get_resources().get<Level>("row.level");
	auto pick = [&](unsigned seed) {
		Random::seed(seed);
		Game game(*app, level, std::string());
		return game.get_world().get_background();
	};
	std::set<const Background *> seen;
	for(unsigned seed = 1; seed<=6; ++seed)
	{
		const Background *first = pick(seed);
		ASSERT_NE(nullptr, first);
		EXPECT_EQ(first, pick(seed)) << seed;
		seen.insert(first);
	}
	EXPECT_GT(seen.size(), 1u);
}

// A series goes on to its next level with the score and lives kept, and
// the game's end enters the number of the level it ended in.  The world's
// clearing is stood in for by its signal.
TEST_F(GameTest, SeriesGoesOnToItsNextLevel)
{
	dir.write("data/second.level", std::string("title \"Second\"; ")+row_level);
	dir.write("data/98_series.data", "series \"two\" { level \"row.level\"; level \"second.level\"; };\n");
	std::unique_ptr<KovTest::PlayKalvoro> app = start_app({}, [](Kalvoro &a) {
		return new Game(a, *a.get_resources().get<Series>("two"), "Stwo");
	});
	Game &game = game_of(*app);
	EXPECT_EQ("Level 1 of 2", label(*app, "lbl_level"));
	// The next level's world may well take the first one's address; the
	// first one's deletion shows as its signal letting go of this slot's
	// token.
	auto token = std::make_shared<int>();
	const std::weak_ptr<int> first = token;
	game.get_world().signal_extra_life.connect([token] { });
	token.reset();

	game.get_world().signal_level_cleared.emit();
	EXPECT_EQ(Game::CLEARED, game.get_phase());
	ASSERT_TRUE(run_until(*app, [&] { return game.get_phase()==Game::PLAYING; }, KovTest::patience));
	EXPECT_TRUE(first.expired());
	EXPECT_EQ("Second (2 of 2)", label(*app, "lbl_level"));
	// "Immortal" at difficulty 1: its points unchanged.
	EXPECT_EQ(1000u, game.get_score());
	EXPECT_EQ("1000", label(*app, "lbl_score"));
	EXPECT_EQ("Lives: 5", label(*app, "lbl_lives"));
	EXPECT_TRUE(app->get_high_scores().get_boards().empty());

	game.get_world().signal_level_cleared.emit();
	EXPECT_FALSE(run_until(*app, [] { return false; }, KovTest::patience));
	const ScoreBoard &board = app->get_high_scores().get_board("Stwo");
	ASSERT_EQ(1u, board.get_entries().size());
	EXPECT_EQ(2000u, board.get_entries().begin()->score);
	EXPECT_EQ(2u, board.get_entries().begin()->levels);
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

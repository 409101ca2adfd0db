/*
 * Tests the application class through a subclass whose first screen the test chooses, using
 * screens that log each activation, tick, draw and deletion. The cases cover command-line parsing
 * in the constructor and start-up from data files and user settings. They then follow the frame
 * loop over the screen stack: which screens are drawn, when they are activated and deleted, how
 * done screens leave, timers and a window close request. Bounds on hand-edited settings, level
 * names, music and running without sound come last. push_state takes each screen, the app deletes
 * it, and loop returns the exit code once the stack empties or exit is called.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <AL/alc.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "game/app/kalvoro.h"
#include "game/app/state.h"
#include "kov/al/buffer.h"
#include "kov/core/exception.h"
#include "kov/gl/material.h"
#include "kov/input/hub.h"
#include "kov/window/app_window.h"
#include "tests/support/gl_test_context.h"

#include "app_folder.h"

using KovTest::error_of;

namespace {

typedef std::vector<std::string> Log;

// A screen that writes what happens to it into a log, and runs the test's
// code on its ticks.
class TestState: public State
{
public:
	std::string name;
	// A reference, so lines logged in the destructor, after the app deletes the screen, still land
	// in the fixture's log.
	Log &log;
	std::function<void(TestState &)> on_tick;
	// Counted before on_tick runs, so on_tick sees 1 on the first tick.
	unsigned ticks = 0;

	TestState(Kalvoro &a, const std::string &n, Log &l, bool o = true):
		State(a),
		name(n),
		log(l)
	{
		// An opaque screen hides the screens below it from rendering, as
		// RendersFromTheTopmostOpaqueState checks.
		opaque = o;
	}

	~TestState() override { log.push_back(name+" deleted"); }

	void activate() override { log.push_back(name+" activate"); }
	void deactivate() override { log.push_back(name+" deactivate"); }

	void tick() override
	{
		log.push_back(name+" tick");
		++ticks;
		if(on_tick)
			on_tick(*this);
	}

	void render() override { log.push_back(name+" render"); }

	// Marks the screen done; the app removes it later, not during the tick.
	void finish() { done = true; }
	Kalvoro &get_app() { return app; }
};

// The application with a test state as its first screen.
class TestKalvoro: public Kalvoro
{
public:
	std::function<State *(Kalvoro &)> first;

	using Kalvoro::Kalvoro;

protected:
	// Without first there is no first screen, so tests that push their own start from an empty
	// stack.
	State *create_first_state() override { return first ? first(*this) : nullptr; }
};

struct Args
{
	std::vector<std::string> words;
	std::vector<char *> argv;

	Args(std::initializer_list<std::string> w):
		words(w)
	{
		// The program name comes first, as argv does for a real run.
		words.insert(words.begin(), "kalvoro");
		for(std::string &s: words)
			argv.push_back(&s[0]);
		// The terminating null is not counted: argc is the size of words.
		argv.push_back(nullptr);
	}

	int argc() const { return words.size(); }
	char **get() { return argv.data(); }
};

class KalvoroTest: public KovTest::AppFolderTest
{
protected:
	Log log;

	std::unique_ptr<TestKalvoro> make_app(std::initializer_list<std::string> words = {})
	{
		Args args(words);
		// The constructor parses the command line, since CommandLine reads the results and a bad
		// option throws here, before args goes away.
		return std::unique_ptr<TestKalvoro>(new TestKalvoro(args.argc(), args.get()));
	}

	// Frames run until the state has ticked that often, then it ends.
	std::function<void(TestState &)> finish_after(unsigned ticks)
	{
		return [ticks](TestState &s) {
			// With ticks of 2 the screen finishes on its second tick, because ticks is raised
			// before on_tick runs.
			if(s.ticks==ticks)
				s.finish();
		};
	}
};

} // namespace

TEST_F(KalvoroTest, CommandLine)
{
	struct Case
	{
		std::initializer_list<std::string> words;
		bool editor;
		bool debug;
		const char *level;
	};
	// "-eg" combines two short options, and "--" ends the options, so the next word is the level
	// even when it looks like one. Only the first free word becomes the level.
	const Case cases[] = {
		{ {}, false, false, "" },
		{ { "-e", "first" }, true, false, "first" },
		{ { "--debug", "first", "second" }, false, true, "first" },
		{ { "-eg" }, true, true, "" },
		{ { "--", "-e" }, false, false, "-e" },
		{ { "first", "--", "second" }, false, false, "first" },
		{ { "--", "--" }, false, false, "--" },
	};
	for(const Case &c: cases)
	{
		std::unique_ptr<TestKalvoro> app = make_app(c.words);
		EXPECT_EQ(c.editor, app->get_editor());
		EXPECT_EQ(c.debug, app->get_debug());
		EXPECT_EQ(c.level, app->get_level_name());
	}
	// Unknown options and values given to a flag are usage errors.
	EXPECT_THROW(make_app({ "--bogus" }), Kov::UsageError);
	EXPECT_THROW(make_app({ "--editor=yes" }), Kov::UsageError);
}

TEST_F(KalvoroTest, BogusOptionPrintsUsageAndExitsWithOne)
{
	// A fork of a process holding the test window's connection can hang.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child goes through the real entry point, which must print the usage error and the usage
	// text and return 1.
	EXPECT_EXIT(
		{
			Kov::Application::RegApp<Kalvoro> registration;
			Args args{ "--bogus" };
			std::exit(Kov::Application::run_app(args.argc(), args.get()));
		},
		::testing::ExitedWithCode(1), "UsageError: .*bogus.*\nThe programmer was lazy");
}

TEST_F(KalvoroTest, StartsToTheFirstStateAndRunsFrames)
{
	dir.write("kalvoro.data", "material \"grey\" { diffuse 0.5 0.5 0.5 1; };");
	std::filesystem::create_directory("data");
	dir.write("data/more.data", "material \"red\" { diffuse 1 0 0 1; };");
	// kalvoro.data and every file in data become resources, as the grey and red lookups check.
	write_user_file("conf", "resolution 640 480;\ncontrol \"turbo\" 16781313;\n");

	std::unique_ptr<TestKalvoro> app = make_app();
	TestState *first = nullptr;
	app->first = [&](Kalvoro &a) { return first = new TestState(a, "A", log); };
	app->start();
	ASSERT_NE(nullptr, first);
	// Not activated at start.
	EXPECT_EQ(Log{}, log);
	EXPECT_EQ(640u, app->get_window_width());
	EXPECT_EQ(480u, app->get_window_height());
	EXPECT_FLOAT_EQ(640.0f/480, app->get_aspect());
	EXPECT_EQ(Kov::Application::TICK_BUSY, app->get_loop_mode());
	EXPECT_NE(nullptr, app->get_resources().get<Kov::GL::Material>("grey"));
	EXPECT_NE(nullptr, app->get_resources().get<Kov::GL::Material>("red"));
	// The turbo binding comes from conf and is on the input hub; move_left, absent from conf,
	// keeps its default.
	EXPECT_EQ((1u<<12)|1, app->get_controls().turbo.get_binding().index);
	EXPECT_EQ(&app->get_input_hub(), app->get_controls().turbo.get_binding().device);
	EXPECT_EQ(160u, app->get_controls().move_left.get_binding().index);

	// B is pushed over A from A's first tick; it is transparent, so A is
	// drawn under it.  B ends on its second tick, A on its next one, and the
	// empty stack ends the loop with 0.
	first->on_tick = [&](TestState &s) {
		if(s.ticks==1)
		{
			TestState *b = new TestState(s.get_app(), "B", log, false);
			b->on_tick = finish_after(2);
			s.get_app().push_state(b);
		}
		else
			s.finish();
	};
	EXPECT_EQ(0, app->loop());
	// Frame 1: A ticks and pushes B, which deactivates A and activates B, and B being transparent,
	// A draws under it. B finishes on its second tick; after that frame's drawing it is deleted
	// and A activated. A finishes on its next tick and is deleted after drawing.
	EXPECT_EQ((Log{ "A tick", "A deactivate", "B activate", "A render", "B render", "B tick", "A render", "B render",
	                "B tick", "A render", "B render", "B deleted", "A activate", "A tick", "A render", "A deleted" }),
	          log);
	EXPECT_TRUE(app->get_states().empty());
	// Each profiler scope must exist after the loop has run.
	for(const char *scope: { "frame", "tick", "collide", "step", "render", "swap" })
		EXPECT_NO_THROW(app->get_profiler().get_scope(scope)) << scope;
}

TEST_F(KalvoroTest, RendersFromTheTopmostOpaqueState)
{
	// Opacity of each state, bottom first, and the states drawn.
	const std::pair<std::vector<bool>, std::string> cases[] = {
		{ { true, false, false }, "012" },
		{ { true, true, false }, "12" },
		{ { false, false }, "01" },
		{ { false, true }, "1" },
	};
	for(const auto &c: cases)
	{
		std::unique_ptr<TestKalvoro> app = make_app();
		app->start();
		std::vector<TestState *> states;
		for(unsigned i=0; i<c.first.size(); ++i)
		{
			states.push_back(new TestState(*app, std::to_string(i), log, c.first[i]));
			app->push_state(states.back());
		}
		// The top screen's first tick clears the log, so only that frame's draws are kept. With
		// bottom-first opacities true, true, false, screen 1 is the topmost opaque one and "12" is
		// drawn.
		states.back()->on_tick = [&](TestState &) {
			log.clear();
			for(TestState *s: states)
				s->finish();
		};
		app->loop();
		std::string drawn;
		for(const std::string &line: log)
			if(line.find(" render")!=std::string::npos)
				drawn += line[0];
		EXPECT_EQ(c.second, drawn);
	}
}

TEST_F(KalvoroTest, DoneStatesUnderTheTopWaitForIt)
{
	std::unique_ptr<TestKalvoro> app = make_app();
	app->start();
	// A pushes B and ends in the same frame; B ends two frames later, then
	// A, uncovered, is activated and removed at once, and the loop ends.
	TestState *a = new TestState(*app, "A", log);
	a->on_tick = [&](TestState &s) {
		TestState *b = new TestState(s.get_app(), "B", log);
		b->on_tick = finish_after(2);
		s.get_app().push_state(b);
		s.finish();
	};
	app->push_state(a);
	log.clear();
	EXPECT_EQ(0, app->loop());
	// A, done while covered, stays until B goes; once uncovered it is activated and deleted at
	// once, with no tick or draw.
	EXPECT_EQ((Log{ "A tick", "A deactivate", "B activate", "B render", "B tick", "B render", "B tick", "B render",
	                "B deleted", "A activate", "A deleted" }),
	          log);
}

TEST_F(KalvoroTest, TimerPushesTheStateTickedInTheSameFrame)
{
	std::unique_ptr<TestKalvoro> app = make_app();
	app->start();
	TestState *a = new TestState(*app, "A", log);
	app->push_state(a);
	log.clear();
	unsigned fired = 0;
	// A zero delay makes the timer due in the loop's first frame.
	app->add_timer(Kov::Time::zero).connect([&] {
		++fired;
		TestState *b = new TestState(*app, "B", log);
		b->on_tick = [&](TestState &) {
			a->finish();
			// exit ends the loop with 3 even though B is still on the stack.
			app->exit(3);
		};
		app->push_state(b);
		return false;
	});
	EXPECT_EQ(3, app->loop());
	EXPECT_EQ(1u, fired);
	// A never ticks: the timer fires before that frame's ticks, and B, pushed from it, ticks and
	// draws in the same frame.
	EXPECT_EQ((Log{ "A deactivate", "B activate", "B tick", "B render" }), log);
}

TEST_F(KalvoroTest, CloseRequestEndsWithZeroAndStatesGoBeforeTheContexts)
{
	std::unique_ptr<TestKalvoro> app = make_app();
	bool contexts_alive = false;
	struct Watcher: TestState
	{
		bool &alive;
		Watcher(Kalvoro &a, Log &l, bool &c): TestState(a, "A", l), alive(c) { }
		// Notes at deletion whether both the GL and the AL context are still current, showing
		// whether screens go before the contexts.
		~Watcher() override { alive = glXGetCurrentContext() && alcGetCurrentContext(); }
	};
	app->first = [&](Kalvoro &a) { return new Watcher(a, log, contexts_alive); };
	app->start();
	// The AL context check needs a sound device.
	ASSERT_FALSE(app->is_silent());
	TestState *a = static_cast<TestState *>(app->get_states().back());
	a->on_tick = [&](TestState &s) {
		if(s.ticks!=2)
			return;
		// What a window manager sends when the user closes the window.
		::Display *user = XOpenDisplay(nullptr);
		XEvent event = {};
		event.xclient.type = ClientMessage;
		event.xclient.window = app->get_window().get_handle();
		event.xclient.message_type = XInternAtom(user, "WM_PROTOCOLS", False);
		event.xclient.format = 32;
		event.xclient.data.l[0] = XInternAtom(user, "WM_DELETE_WINDOW", False);
		XSendEvent(user, event.xclient.window, False, NoEventMask, &event);
		XCloseDisplay(user);
	};
	EXPECT_EQ(0, app->loop());
	// The close request ends the loop with 0 and leaves the screen on the stack.
	EXPECT_EQ(1u, app->get_states().size());
	EXPECT_GT(a->ticks, 2u);
	// Deleting the app deletes the remaining screen, which records contexts_alive.
	app.reset();
	EXPECT_TRUE(contexts_alive);
	EXPECT_EQ("A deleted", log.back());
}

TEST_F(KalvoroTest, HandEditedSettingsAreBoundedAtStart)
{
	// A zero resolution and oversized shadow quality, speed and control values, as a hand edit
	// might leave them.
	write_user_file("conf", "resolution 0 0;\nshadow_quality 32;\nspeed 4294967295;\n"
	                        "control \"pause\" 16777472;\ncontrol \"turbo\" 83886272;\ncontrol \"back\" 0;\n");
	std::unique_ptr<TestKalvoro> app = make_app();
	// "back" is not a control the settings may bind.
	EXPECT_EQ("Unknown control (back)", error_of<Kov::KeyError>([&] { app->start(); }));

	write_user_file("conf", "resolution 0 0;\nshadow_quality 32;\nspeed 4294967295;\n"
	                        "control \"pause\" 16777472;\ncontrol \"turbo\" 83886272;\n");
	app = make_app();
	app->start();
	const Settings &settings = app->get_settings();
	// The zero resolution gives way to 800 x 600.
	EXPECT_EQ(800u, app->get_window_width());
	EXPECT_EQ(600u, app->get_window_height());
	// The values read are replaced by 12 and 20.
	EXPECT_EQ(12u, settings.shadow_quality);
	EXPECT_EQ(20u, settings.speed);
	// Key 256 and kind 5 are out of range: the defaults stay.
	EXPECT_EQ(224u, app->get_controls().pause.get_binding().index);
	EXPECT_EQ(192u, app->get_controls().turbo.get_binding().index);
	EXPECT_EQ(Kov::Input::BUTTON, app->get_controls().turbo.get_binding().kind);
}

TEST_F(KalvoroTest, LevelNamesStayInTheDataFolder)
{
	// Each of these leads out of the data folder and is reported as not found, backslashes
	// included.
	for(const char *name: { "../level", "/etc/passwd", "sub/../../level", "..", "sub\\..\\..\\x" })
	{
		std::unique_ptr<TestKalvoro> app = make_app({ name });
		EXPECT_EQ(std::string("Item not found in collection (")+name+")",
		          error_of<Kov::KeyError>([&] { app->start(); }));
	}
	// Further down is fine, and the editor ignores the name.
	std::unique_ptr<TestKalvoro> app = make_app({ "sub/level" });
	EXPECT_NO_THROW(app->start());
	app = make_app({ "-e", "../level" });
	EXPECT_NO_THROW(app->start());
}

TEST_F(KalvoroTest, StartUpErrorsNameTheFile)
{
	std::filesystem::create_directory("data");
	dir.write("data/a.data", "material \"m\" { };\nmaterial \"m\" { };\n");
	std::unique_ptr<TestKalvoro> app = make_app();
	std::string error = error_of<Kov::Exception>([&] { app->start(); });
	// The message starts with the file's path and the line of the second, duplicate entry.
	EXPECT_EQ("data/a.data:2:\nDuplicate key in collection (m)", error);
}

TEST_F(KalvoroTest, MusicStartsWhenEnabled)
{
	std::filesystem::create_directory("music");
	std::filesystem::copy_file(KOV_TEST_DATA_DIR "/tone.ogg", "music/tone.ogg");
	for(bool enabled: { true, false })
	{
		// music_volume alone leaves music on, and music_enabled false keeps it off.
		write_user_file("conf", enabled ? "music_volume 40;" : "music_enabled false;");
		std::unique_ptr<TestKalvoro> app = make_app();
		app->start();
		EXPECT_EQ(enabled, app->get_music().is_playing());
	}
}

TEST_F(KalvoroTest, StartsSilentWithoutSoundDevice)
{
	// The sound library reads its drivers once per process: a fresh one.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
			std::filesystem::create_directory("music");
			std::filesystem::copy_file(KOV_TEST_DATA_DIR "/tone.ogg", "music/tone.ogg");
			dir.write("kalvoro.data", "sound \"beep\" { };");
			std::unique_ptr<TestKalvoro> app = make_app();
			app->start();
			bool ok = app->is_silent() && !app->get_music().is_playing() &&
			          app->get_resources().get<Kov::AL::Buffer>("beep")==nullptr &&
			          app->get_resources().get<Kov::AL::Buffer>("tone.ogg")==nullptr;
			TestState *a = new TestState(*app, "A", log);
			a->on_tick = finish_after(3);
			app->push_state(a);
			int code = app->loop();
			app.reset();
			std::exit(ok && code==0 ? 7 : 1);
		},
		::testing::ExitedWithCode(7), "");
}

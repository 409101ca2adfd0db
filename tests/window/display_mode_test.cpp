/*
 * Tests how ScreenDisplay and full-screen AppWindows handle screen modes on the private server.
 * Before each test the server's output gets two extra RandR modes, 800x600 and 1024x768, and a
 * fresh display is built. Checks compare the root window's size as the user connection sees it.
 * They cover the mode list, switching to offered modes only, switching for a full-screen window
 * and back when it goes, and the startup mode coming back when a process holding a switched screen
 * dies. A last test needs no fixture and checks the error for a display that cannot be opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kov/core/exception.h"
#include "kov/window/screen_display.h"
#include "tests/support/x_server.h"

using namespace Kov;
using KovTest::XWindowTest;

namespace {

class DisplayModeTest: public XWindowTest
{
protected:
	void SetUp() override
	{
		XWindowTest::SetUp();
		// A skipped base SetUp has no user connection, so nothing below may run.
		if(IsSkipped())
			return;
		add_server_mode(800, 600);
		add_server_mode(1024, 768);
		// The modes are read when the display is made.
		display.reset(new ScreenDisplay(std::string()));
	}

	bool screen_is(unsigned width, unsigned height)
	{
		unsigned w, h;
		root_size(w, h);
		return w==width && h==height;
	}

	bool wait_for_screen(unsigned width, unsigned height)
	{
		// Polls the root size every 10 ms for up to five seconds without pumping, for changes made
		// by another process.
		auto end = std::chrono::steady_clock::now()+std::chrono::seconds(5);
		while(!screen_is(width, height))
		{
			if(std::chrono::steady_clock::now()>end)
				return false;
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		return true;
	}
};

bool has_mode(const std::vector<DisplayMode> &modes, const DisplayMode &mode)
{
	return std::find(modes.begin(), modes.end(), mode)!=modes.end();
}

} // namespace

TEST_F(DisplayModeTest, ListHasAnEntryPerSizeAndRate)
{
	const std::vector<DisplayMode> &modes = display->get_modes();
	// The startup mode reports rate 0, while each added mode reports the 60 Hz that
	// add_server_mode's dot clock gives.
	EXPECT_EQ(3U, modes.size());
	EXPECT_TRUE(has_mode(modes, DisplayMode(KovTest::screen_width, KovTest::screen_height, 0)));
	EXPECT_TRUE(has_mode(modes, DisplayMode(800, 600, 60)));
	EXPECT_TRUE(has_mode(modes, DisplayMode(1024, 768, 60)));
	EXPECT_EQ(DisplayMode(KovTest::screen_width, KovTest::screen_height, 0), display->get_startup_mode());
}

TEST_F(DisplayModeTest, SwitchTakesOfferedModesOnly)
{
	// Rate 0 is taken for a size offered at 60 Hz, while 75 Hz is refused below.
	display->switch_mode(DisplayMode(800, 600, 0));
	EXPECT_TRUE(screen_is(800, 600));
	display->switch_mode(DisplayMode(1024, 768, 60));
	EXPECT_TRUE(screen_is(1024, 768));

	// Sizes and rates the screen does not offer are refused silently.
	display->switch_mode(DisplayMode(640, 480, 0));
	display->switch_mode(DisplayMode(800, 600, 75));
	EXPECT_TRUE(screen_is(1024, 768));
	// Refused switches throw nothing, at the call or on the next pump.
	display->pump_messages();

	display->switch_mode(display->get_startup_mode());
	EXPECT_TRUE(screen_is(KovTest::screen_width, KovTest::screen_height));
}

TEST_F(DisplayModeTest, FullScreenWindowSwitchesUntilItCloses)
{
	AppWindowOptions options;
	options.width = 800;
	options.height = 600;
	options.fullscreen = true;
	open_window(options);
	EXPECT_TRUE(screen_is(800, 600));
	int x, y;
	window_origin(x, y);
	EXPECT_EQ(0, x);
	EXPECT_EQ(0, y);

	// Destroying the full-screen window brings the startup mode back.
	window.reset();
	EXPECT_TRUE(screen_is(KovTest::screen_width, KovTest::screen_height));
}

TEST_F(DisplayModeTest, LeavingFullScreenRestoresTheMode)
{
	open_window();
	EXPECT_TRUE(screen_is(KovTest::screen_width, KovTest::screen_height));
	AppWindowOptions options = window->get_options();
	options.fullscreen = true;
	window->apply_options(options);
	EXPECT_TRUE(screen_is(800, 600));
	// A size change while full screen switches straight to the matching mode.
	options.width = 1024;
	options.height = 768;
	window->apply_options(options);
	EXPECT_TRUE(screen_is(1024, 768));
	options.fullscreen = false;
	window->apply_options(options);
	EXPECT_TRUE(screen_is(KovTest::screen_width, KovTest::screen_height));
}

// A game that dies with the screen switched leaves it as it found it.
TEST_F(DisplayModeTest, ModeIsRestoredWhenTheProcessDies)
{
	struct Case
	{
		const char *name;
		bool close_display;
	};
	// In one case the child is killed with no cleanup at all; in the other it runs the display's
	// destructor by hand, leaks its window and exits.
	for(const Case &c: { Case{ "killed", false }, Case{ "display deleted, window leaked", true } })
	{
		SCOPED_TRACE(c.name);
		pid_t pid = fork();
		ASSERT_GE(pid, 0);
		if(pid==0)
		{
			// The extra parentheses keep this from being parsed as a function declaration; the
			// full-screen window below switches the child's screen to 800x600.
			ScreenDisplay game_display((std::string()));
			AppWindow *game_window = new AppWindow(game_display, 800, 600, true);
			(void)game_window;
			if(c.close_display)
			{
				// _exit skips the automatic destructor of game_display, so only the explicit call
				// runs.
				game_display.~ScreenDisplay();
				_exit(0);
			}
			kill(getpid(), SIGKILL);
			_exit(1);
		}
		int status = 0;
		waitpid(pid, &status, 0);
		// The screen may come back only after the child is gone, so the root size is polled
		// instead of checked once.
		EXPECT_TRUE(wait_for_screen(KovTest::screen_width, KovTest::screen_height));
	}
}

TEST(ScreenDisplay, UnreachableServerIsAnError)
{
	try
	{
		// No server answers on display 4321, so the constructor throws.
		ScreenDisplay unreachable(":4321");
		FAIL() << "no exception";
	}
	catch(const Exception &e)
	{
		EXPECT_STREQ("Couldn't open display", e.what());
	}
}

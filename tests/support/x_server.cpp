/*
 * Starts a private Xvfb server as a Google Test global environment and points DISPLAY at it before
 * the tests run. XWindowTest then opens the engine's ScreenDisplay and a separate user connection
 * on that server. The user connection injects input through XTest, sends window-manager close
 * requests and adds RandR modes. settle and pump_until sync both connections and pump the engine's
 * queue, so that tests see the events their requests caused. When Xvfb cannot be started, the
 * tests use whatever DISPLAY already names, and SetUp skips when no server answers.
 */
#include "tests/support/x_server.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

#include <GL/glx.h>

#include "kov/window/x11_private.h"

// posix_spawnp hands the test program's own environment to Xvfb.
extern char **environ;

namespace KovTest {

namespace {

// Lives for the whole test program: SetUp runs once before the first test and TearDown after the
// last.
class PrivateXServer: public ::testing::Environment
{
private:
	pid_t pid = -1;

public:
	void SetUp() override
	{
		// A death test's child uses its parent's server: one of its own
		// would hold the parent's pipe open after the child ends.
		if(!GTEST_FLAG_GET(internal_run_death_test).empty())
			return;
		int fds[2];
		// Without a pipe no server is started and the existing DISPLAY stays in use.
		if(pipe(fds)!=0)
			return;
		std::string fd_text = std::to_string(fds[1]);
		// Screen geometry as width x height x depth, here 1280x1024 at 24 bits.
		std::string screen = std::to_string(screen_width)+"x"+std::to_string(screen_height)+"x24";
		// -displayfd makes Xvfb pick a free display number and write it, ending with a newline, to
		// the pipe's write end; -noreset keeps the server from resetting when its last client
		// leaves.
		const char *argv[] = { "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", screen.c_str(),
			"-nolisten", "tcp", "-noreset", "+extension", "RANDR", "+extension", "GLX", nullptr };
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		// The child keeps only the write end, and its stderr goes to /dev/null.
		posix_spawn_file_actions_addclose(&actions, fds[0]);
		posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
		int err = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char **>(argv), environ);
		posix_spawn_file_actions_destroy(&actions);
		// The parent closes its copy of the write end, so the read end sees end-of-file if Xvfb
		// exits without writing.
		close(fds[1]);
		if(err!=0)
		{
			// No Xvfb: the tests use whatever server DISPLAY names.
			pid = -1;
			close(fds[0]);
			return;
		}

		std::string number;
		pollfd p = { fds[0], POLLIN, 0 };
		// Reads the display number one byte at a time, waiting at most 10 seconds for each byte; a
		// timeout, an error, end-of-file or the newline ends it, so "99\n" gives DISPLAY :99.
		while(poll(&p, 1, 10000)>0)
		{
			char c;
			if(read(fds[0], &c, 1)!=1 || c=='\n')
				break;
			number += c;
		}
		close(fds[0]);
		// An empty number leaves DISPLAY as it was.
		if(!number.empty())
			setenv("DISPLAY", (":"+number).c_str(), 1);
		keep_gl_driver_loaded();
	}

	// Closing the last display unloads the GL driver, and the leak checker
	// then reports the driver's live allocations as leaks.  A connection that
	// is never closed keeps the driver in.
	static void keep_gl_driver_loaded()
	{
		// Opened once, on the DISPLAY just set, and never closed.
		static ::Display *keeper = XOpenDisplay(nullptr);
		if(keeper)
		{
			int count = 0;
			// Only the configuration list is freed; the connection stays open.
			if(GLXFBConfig *configs = glXGetFBConfigs(keeper, DefaultScreen(keeper), &count))
				XFree(configs);
		}
	}

	void TearDown() override
	{
		// pid is still -1 in a death-test child and after a failed spawn or pipe, so only a server
		// this process started is stopped; waitpid reaps it.
		if(pid>0)
		{
			kill(pid, SIGTERM);
			waitpid(pid, nullptr, 0);
		}
	}
};

// A namespace-scope initialiser registers the environment before main runs the tests; Google Test
// takes ownership of the object.
const ::testing::Environment *const server_environment = ::testing::AddGlobalTestEnvironment(new PrivateXServer);

} // namespace

void XWindowTest::SetUp()
{
	// The user connection opens first, so with no server the test is skipped before any engine
	// display is made; TearDown copes with user being null.
	user = XOpenDisplay(nullptr);
	if(!user)
		GTEST_SKIP() << "No X server";
	display.reset(new Kov::ScreenDisplay(std::string()));
}

void XWindowTest::TearDown()
{
	// The window goes before the display it was made on, and both go before the user connection
	// closes.
	window.reset();
	display.reset();
	if(user)
		XCloseDisplay(user);
}

void XWindowTest::open_window()
{
	Kov::AppWindowOptions options;
	options.width = 800;
	options.height = 600;
	open_window(options);
}

void XWindowTest::open_window(const Kov::AppWindowOptions &options)
{
	window.reset(new Kov::AppWindow(*display, options));
	window->set_title("Kalvoro");
	window->show();
	settle();
}

void XWindowTest::record_signals()
{
	// Builds a log line from the signal name and its numbers, such as "press 10 20 1 0".
	auto text = [](const char *name, std::initializer_list<long> args) {
		std::string line = name;
		for(long a: args)
			line += " "+std::to_string(a);
		return line;
	};
	window->signal_button_press.connect([this, text](int x, int y, unsigned b, unsigned m) {
		log.push_back(text("press", { x, y, b, m }));
	});
	window->signal_button_release.connect([this, text](int x, int y, unsigned b, unsigned m) {
		log.push_back(text("release", { x, y, b, m }));
	});
	window->signal_pointer_motion.connect([this, text](int x, int y) { log.push_back(text("motion", { x, y })); });
	window->signal_key_press.connect([this, text](unsigned k, unsigned m, unsigned c) {
		log.push_back(text("key_press", { k, m, c }));
	});
	window->signal_key_release.connect([this, text](unsigned k, unsigned m) {
		log.push_back(text("key_release", { k, m }));
	});
	window->signal_resize.connect([this, text](unsigned w, unsigned h) { log.push_back(text("resize", { w, h })); });
	window->signal_close.connect([this] { log.push_back("close"); });
}

::Display *XWindowTest::engine_display() const
{
	return display->get_private().display;
}

void XWindowTest::settle()
{
	// The user connection is flushed first so that its XTest and window requests reach the server;
	// the engine's connection is synced next so the events they caused are queued before the pump.
	XSync(user, False);
	XSync(engine_display(), False);
	display->pump_messages();
}

bool XWindowTest::pump_until(const std::function<bool()> &condition)
{
	// The condition is checked before each sleep, so one that already holds returns true without
	// any pumping; after five seconds it gives up with false.
	auto end = std::chrono::steady_clock::now()+std::chrono::seconds(5);
	while(!condition())
	{
		if(std::chrono::steady_clock::now()>end)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
		settle();
	}
	return true;
}

void XWindowTest::root_size(unsigned &width, unsigned &height) const
{
	XWindowAttributes attr;
	XGetWindowAttributes(user, DefaultRootWindow(user), &attr);
	width = attr.width;
	height = attr.height;
}

void XWindowTest::window_origin(int &x, int &y) const
{
	::Window child;
	// Where the window's 0,0 lies on the root window.
	XTranslateCoordinates(user, window->get_handle(), DefaultRootWindow(user), 0, 0, &x, &y, &child);
}

void XWindowTest::move_pointer(int x, int y)
{
	// Coordinates are absolute on the root window of the user's screen.
	XTestFakeMotionEvent(user, DefaultScreen(user), x, y, CurrentTime);
}

void XWindowTest::fake_button(unsigned button, bool press)
{
	XTestFakeButtonEvent(user, button, press, CurrentTime);
}

void XWindowTest::fake_key(unsigned long keysym, bool press)
{
	// The keysym goes out as the keycode of the user connection's keyboard map.
	XTestFakeKeyEvent(user, XKeysymToKeycode(user, keysym), press, CurrentTime);
}

void XWindowTest::request_close()
{
	request_close(window->get_handle());
}

void XWindowTest::request_close(::Window target)
{
	// Zeroed so that the unused data fields go out as zero.
	XEvent event = { };
	event.xclient.type = ClientMessage;
	event.xclient.window = target;
	event.xclient.message_type = XInternAtom(user, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = XInternAtom(user, "WM_DELETE_WINDOW", False);
	event.xclient.data.l[1] = CurrentTime;
	// An empty event mask delivers the message to the client that owns the target window, as a
	// window manager's WM_DELETE_WINDOW would reach it.
	XSendEvent(user, target, False, NoEventMask, &event);
}

void XWindowTest::add_server_mode(unsigned width, unsigned height)
{
	::Window root = DefaultRootWindow(user);
	XRRScreenResources *res = XRRGetScreenResources(user, root);
	// ASSERT returns only from this function, so the calling test goes on without the mode.
	ASSERT_TRUE(res && res->noutput>0);
	std::string name = std::to_string(width)+"x"+std::to_string(height);
	XRRModeInfo info;
	std::memset(&info, 0, sizeof(info));
	info.width = width;
	info.height = height;
	// Blanking and sync timings are set around the visible size: for 800x600 the totals are
	// 960x630.
	info.hTotal = width+160;
	info.vTotal = height+30;
	info.hSyncStart = width+16;
	info.hSyncEnd = width+96;
	info.vSyncStart = height+3;
	info.vSyncEnd = height+7;
	// 60 Hz
	info.dotClock = static_cast<unsigned long>(info.hTotal)*info.vTotal*60;
	info.name = &name[0];
	info.nameLength = name.size();
	RRMode mode = XRRCreateMode(user, root, &info);
	// The mode goes to the first output only.
	XRRAddOutputMode(user, res->outputs[0], mode);
	XRRFreeScreenResources(res);
	XSync(user, False);
}

} // namespace KovTest

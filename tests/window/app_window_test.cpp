/*
 * Checks the engine's AppWindow from outside, through the user connection on the private server.
 * The tests cover mapped state, title and class properties, focus and size hints, close requests
 * and resizes. They also cover event pumping with throwing slots and protocol errors, cleanup
 * after failed creation or destruction, and option changes including full screen. Two helpers read
 * server state: text_property fetches one string property, and count_engine_windows counts the
 * root's children whose class is kovgbase.
 */
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "kov/core/exception.h"
#include "kov/window/x11_private.h"
#include "tests/support/x_server.h"

using namespace Kov;
using KovTest::XWindowTest;

namespace {

std::string text_property(::Display *dpy, ::Window w, const char *name, const char *type)
{
	Atom prop = XInternAtom(dpy, name, False);
	Atom want = XInternAtom(dpy, type, False);
	Atom actual;
	int format;
	unsigned long count, after;
	unsigned char *data = nullptr;
	std::string result;
	// Reads up to 1024 32-bit units of the property, of the requested type only; a missing
	// property or one of another type gives an empty result.
	if(XGetWindowProperty(dpy, w, prop, 0, 1024, False, want, &actual, &format, &count, &after, &data)==Success
		&& data)
	{
		result.assign(reinterpret_cast<char *>(data), count);
		XFree(data);
	}
	return result;
}

// Counts top-level windows of the engine's class.
unsigned count_engine_windows(::Display *dpy)
{
	::Window root, parent, *children = nullptr;
	unsigned n = 0;
	unsigned found = 0;
	// Only direct children of the root are looked at.
	XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n);
	for(unsigned i=0; i<n; ++i)
	{
		XClassHint hint;
		// Windows without a class hint are skipped; both hint strings are freed once read.
		if(XGetClassHint(dpy, children[i], &hint))
		{
			if(std::string(hint.res_class)=="kovgbase")
				++found;
			XFree(hint.res_name);
			XFree(hint.res_class);
		}
	}
	if(children)
		XFree(children);
	return found;
}

} // namespace

TEST_F(XWindowTest, OpensTitledWithClassShownAndFocused)
{
	open_window();
	::Window w = window->get_handle();

	XWindowAttributes attr;
	ASSERT_TRUE(XGetWindowAttributes(user, w, &attr));
	EXPECT_EQ(800, attr.width);
	EXPECT_EQ(600, attr.height);
	EXPECT_EQ(IsViewable, attr.map_state);

	// The title must appear both as the STRING-typed WM_NAME and as the UTF8_STRING _NET_WM_NAME.
	EXPECT_EQ("Kalvoro", text_property(user, w, "WM_NAME", "STRING"));
	EXPECT_EQ("Kalvoro", text_property(user, w, "_NET_WM_NAME", "UTF8_STRING"));
	XClassHint hint;
	ASSERT_TRUE(XGetClassHint(user, w, &hint));
	EXPECT_STREQ("kovgbase", hint.res_class);
	XFree(hint.res_name);
	XFree(hint.res_class);

	::Window focus;
	int revert;
	// Focus must already be on the window once open_window's settle has run.
	XGetInputFocus(user, &focus, &revert);
	EXPECT_EQ(w, focus);

	// A fixed-size window tells the window manager so.
	XSizeHints hints;
	long supplied;
	ASSERT_TRUE(XGetWMNormalHints(user, w, &hints, &supplied));
	// A minimum size is set and the maximum equals the requested size, which pins the window at
	// 800x600.
	EXPECT_TRUE(hints.flags&PMinSize);
	EXPECT_EQ(800, hints.max_width);
	EXPECT_EQ(600, hints.max_height);

	EXPECT_EQ(800U, window->get_options().width);
	EXPECT_EQ(600U, window->get_options().height);
	EXPECT_FALSE(window->get_options().fullscreen);
}

TEST_F(XWindowTest, CreatedHiddenUntilShown)
{
	// Made with the size constructor: not shown yet, and still carrying the default title.
	window.reset(new AppWindow(*display, 320, 200, false));
	XWindowAttributes attr;
	ASSERT_TRUE(XGetWindowAttributes(user, window->get_handle(), &attr));
	EXPECT_EQ(IsUnmapped, attr.map_state);
	EXPECT_EQ("Window", text_property(user, window->get_handle(), "WM_NAME", "STRING"));
	window->show();
	window->hide();
	// Only the engine connection is synced, since it sent the show and hide; a map followed
	// straight by an unmap leaves the window unmapped.
	XSync(engine_display(), False);
	ASSERT_TRUE(XGetWindowAttributes(user, window->get_handle(), &attr));
	EXPECT_EQ(IsUnmapped, attr.map_state);
}

TEST_F(XWindowTest, CloseRequestEmitsCloseAndWindowStays)
{
	open_window();
	record_signals();
	// Two requests in turn, with the log cleared after the first, so the second must log exactly
	// one close line; a doubled or lost close would show here.
	for(int i=0; i<2; ++i)
	{
		request_close();
		settle();
		// The first request has no slot connected and is still consumed.
		if(i==0)
			log.clear();
	}
	EXPECT_EQ(std::vector<std::string>{ "close" }, log);
	XWindowAttributes attr;
	ASSERT_TRUE(XGetWindowAttributes(user, window->get_handle(), &attr));
	// A close request only emits the signal; the window stays mapped.
	EXPECT_EQ(IsViewable, attr.map_state);
}

TEST_F(XWindowTest, ResizeEmitsNewSizeAndStoresIt)
{
	open_window();
	record_signals();
	// Both requests come from the user connection and arrive in the same settle, yet the log must
	// hold a single resize line.
	XResizeWindow(user, window->get_handle(), 500, 300);
	// A move alone is no resize.
	XMoveWindow(user, window->get_handle(), 20, 10);
	settle();
	EXPECT_EQ(std::vector<std::string>{ "resize 500 300" }, log);
	EXPECT_EQ(500U, window->get_options().width);
	EXPECT_EQ(300U, window->get_options().height);
}

TEST_F(XWindowTest, PumpOnEmptyQueueReturns)
{
	open_window();
	record_signals();
	settle();
	// Pumping an empty queue returns at once and emits nothing, even twice in a row.
	display->pump_messages();
	display->pump_messages();
	EXPECT_TRUE(log.empty());
}

TEST_F(XWindowTest, ThrowingSlotLeavesRestOfQueueForNextPump)
{
	open_window();
	int x0, y0;
	window_origin(x0, y0);
	std::vector<int> seen;
	// Only the first call throws, so the first pump stops after the event at x=10 and the other
	// two wait in the queue.
	window->signal_pointer_motion.connect([&seen](int x, int) {
		seen.push_back(x);
		if(seen.size()==1)
			throw InvalidState("slot failed");
	});
	for(int x: { 10, 20, 30 })
		move_pointer(x0+x, y0+40);
	// Both connections are synced by hand instead of through settle, whose pump would throw
	// outside EXPECT_THROW.
	XSync(user, False);
	XSync(engine_display(), False);
	EXPECT_THROW(display->pump_messages(), InvalidState);
	EXPECT_EQ(std::vector<int>{ 10 }, seen);
	display->pump_messages();
	EXPECT_EQ((std::vector<int>{ 10, 20, 30 }), seen);
}

TEST_F(XWindowTest, XProtocolErrorIsThrownFromPump)
{
	open_window();
	// A request on a window that does not exist fails asynchronously.
	XMapWindow(engine_display(), 0x3fffffff);
	XSync(engine_display(), False);
	try
	{
		display->pump_messages();
		FAIL() << "no exception";
	}
	catch(const Exception &e)
	{
		// The message must start with the error text; find returns 0 only for a match at the
		// start.
		EXPECT_EQ(0U, std::string(e.what()).find("X protocol error: BadWindow")) << e.what();
	}
	// The slot is emptied by the throw.
	display->pump_messages();
}

TEST_F(XWindowTest, FailedCreationLeavesNothingBehind)
{
	// The parked error must surface from the next window creation as the thrown message.
	ScreenDisplay::set_pending_error("parked error");
	try
	{
		AppWindow w(*display, 320, 200, false);
		FAIL() << "no exception";
	}
	catch(const Exception &e)
	{
		EXPECT_STREQ("parked error", e.what());
	}
	XSync(engine_display(), False);
	EXPECT_EQ(0U, count_engine_windows(user));
	// Nothing dangles in the display's registry.
	display->pump_messages();
}

TEST_F(XWindowTest, SecondWindowAndDestructionUnregister)
{
	open_window();
	// Made with new so that it can be deleted while its resize event is still queued.
	AppWindow *second = new AppWindow(*display, 200, 100, false);
	second->show();
	XSync(engine_display(), False);
	EXPECT_EQ(2U, count_engine_windows(user));
	::Window handle = second->get_handle();
	int events = 0;
	second->signal_resize.connect([&events](unsigned, unsigned) { ++events; });
	// The resize is synced into the engine's queue before the delete, so the pump meets an event
	// for a window that is no longer registered.
	XResizeWindow(user, handle, 150, 90);
	XSync(user, False);
	XSync(engine_display(), False);
	// Events still queued for a destroyed window reach nobody.
	delete second;
	display->pump_messages();
	EXPECT_EQ(0, events);
	// Only the first window is left on the server.
	EXPECT_EQ(1U, count_engine_windows(user));
}

TEST_F(XWindowTest, ApplyOptionsResizesAndTogglesFullScreen)
{
	open_window();
	record_signals();
	AppWindowOptions options = window->get_options();
	options.width = 640;
	options.height = 480;
	// A windowed size change resizes once and moves the maximum size hint along.
	window->apply_options(options);
	settle();
	EXPECT_EQ(std::vector<std::string>{ "resize 640 480" }, log);

	XSizeHints hints;
	long supplied;
	ASSERT_TRUE(XGetWMNormalHints(user, window->get_handle(), &hints, &supplied));
	EXPECT_EQ(640, hints.max_width);

	log.clear();
	// Going full screen with a new size also resizes, puts the window at the root's origin and
	// drops the maximum size hint.
	options.fullscreen = true;
	options.width = 320;
	options.height = 240;
	window->apply_options(options);
	settle();
	EXPECT_EQ(std::vector<std::string>{ "resize 320 240" }, log);
	int x, y;
	window_origin(x, y);
	EXPECT_EQ(0, x);
	EXPECT_EQ(0, y);
	ASSERT_TRUE(XGetWMNormalHints(user, window->get_handle(), &hints, &supplied));
	EXPECT_FALSE(hints.flags&PMaxSize);
	EXPECT_TRUE(window->get_options().fullscreen);

	options.fullscreen = false;
	// Back in windowed mode the window is still mapped and keeps the full-screen width of 320.
	window->apply_options(options);
	settle();
	XWindowAttributes attr;
	ASSERT_TRUE(XGetWindowAttributes(user, window->get_handle(), &attr));
	EXPECT_EQ(IsViewable, attr.map_state);
	EXPECT_EQ(320, attr.width);
}

// Window tests run on a private X server of their own, so that mode switches,
// the pointer and the keyboard focus are theirs alone; the fixture opens the
// engine's display and window there and a second connection that plays the
// user (XTest input, window-manager messages, server queries).
#ifndef KOV_TESTS_SUPPORT_X_SERVER_H_
#define KOV_TESTS_SUPPORT_X_SERVER_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <X11/Xlib.h>

#include "kov/window/app_window.h"
#include "kov/window/screen_display.h"

namespace KovTest {

// Screen size of the private server.
const unsigned screen_width = 1280;
const unsigned screen_height = 1024;

class XWindowTest: public ::testing::Test
{
protected:
	::Display *user = nullptr;
	std::unique_ptr<Kov::ScreenDisplay> display;
	std::unique_ptr<Kov::AppWindow> window;
	std::vector<std::string> log;

	void SetUp() override;
	void TearDown() override;

	// An 800x600 window titled "Kalvoro", shown.
	void open_window();
	void open_window(const Kov::AppWindowOptions &);
	// Every window signal writes a line to the log.
	void record_signals();

	::Display *engine_display() const;
	// Lets the server deliver what the user connection sent, then pumps.
	void settle();
	// Pumps until the condition holds, for at most a few seconds.
	bool pump_until(const std::function<bool()> &);

	void root_size(unsigned &width, unsigned &height) const;
	void window_origin(int &x, int &y) const;
	void move_pointer(int x, int y);
	void fake_button(unsigned button, bool press);
	void fake_key(unsigned long keysym, bool press);
	// What a window manager sends when the user closes the window.
	void request_close();
	void request_close(::Window);
	// Adds a mode to the server's one output, as a monitor would offer it.
	void add_server_mode(unsigned width, unsigned height);
};

} // namespace KovTest

#endif

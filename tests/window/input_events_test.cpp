/*
 * Drives a real X server through the XWindowTest fixture to check how the engine turns server
 * input into window signals and device events. Each test opens the window and starts recording
 * into log, so nothing before record_signals is seen. It then injects pointer moves, buttons and
 * keys with the fixture's fake calls, and waits with settle or pump_until before comparing.
 * Devices puts a keyboard and a mouse on one window and attaches both to a hub, so hub tests see
 * both devices in one numbering, with mouse buttons and axes from 4096 up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include "kov/core/exception.h"
#include "kov/input/binary_control.h"
#include "kov/input/hub.h"
#include "kov/input/keyboard.h"
#include "kov/input/mouse.h"
#include "tests/support/x_server.h"

using namespace Kov;
using namespace Kov::Input;
using KovTest::XWindowTest;

namespace {

// The game's devices: keyboard and mouse on the window, joined by a hub.
struct Devices
{
	// Declared before hub, so they are destroyed after it, since members go in reverse order of
	// declaration.
	Keyboard keyboard;
	Mouse mouse;
	Hub hub;

	// Attaching both devices here lets a test get a working hub from this one object.
	explicit Devices(AppWindow &window):
		keyboard(window),
		mouse(window)
	{
		hub.attach(keyboard);
		hub.attach(mouse);
	}
};

} // namespace

// Every signal kind appears once. Coordinates are window-relative: the pointer goes to the origin
// plus (100, 50), and every mouse entry shows 100 50.
TEST_F(XWindowTest, InputFromTheServerGivesTheSevenSignals)
{
	open_window();
	record_signals();
	int x0, y0;
	window_origin(x0, y0);

	// The pointer moves before any button, so each press and release carries that position.
	move_pointer(x0+100, y0+50);
	for(unsigned b: { 1, 2, 3 })
	{
		fake_button(b, true);
		fake_button(b, false);
	}
	fake_key(XK_a, true);
	fake_key(XK_a, false);
	// With Shift held, b is logged with character 66, an upper-case B, while a alone gave 97.
	fake_key(XK_Shift_L, true);
	fake_key(XK_b, true);
	fake_key(XK_b, false);
	fake_key(XK_Shift_L, false);
	fake_key(XK_Up, true);
	fake_key(XK_Up, false);
	// Resize and close come after all input, so their signals end the log.
	XResizeWindow(user, window->get_handle(), 700, 500);
	request_close();
	// Lets the queued events reach the window before log is compared.
	settle();

	const std::vector<std::string> expected =
	{
		"motion 100 50",
		"press 100 50 1 0", "release 100 50 1 0",
		"press 100 50 2 0", "release 100 50 2 0",
		"press 100 50 3 0", "release 100 50 3 0",
		// Virtual-key codes with the typed character; Shift reports its
		// sided code and the generic one as character.
		"key_press 65 0 97", "key_release 65 0",
		"key_press 160 0 16",
		"key_press 66 0 66", "key_release 66 0",
		"key_release 160 0",
		"key_press 38 0 0", "key_release 38 0",
		"resize 700 500",
		"close",
	};
	EXPECT_EQ(expected, log);
}

// Server auto-repeat turns one held key into several key_press signals and a single key_release on
// the window. The Keyboard device reports just one press and one release.
TEST_F(XWindowTest, HeldKeyRepeatsAsPressesWithOneRelease)
{
	open_window();
	record_signals();
	Keyboard keyboard(*window);
	std::vector<std::string> device_log;
	keyboard.signal_button_press.connect([&](unsigned i) { device_log.push_back("press "+std::to_string(i)); });
	keyboard.signal_button_release.connect([&](unsigned i) { device_log.push_back("release "+std::to_string(i)); });

	XAutoRepeatOn(user);
	// With Xkb, repeats start after 100 ms and then come every 20 ms.
	XkbSetAutoRepeatRate(user, XkbUseCoreKbd, 100, 20);
	fake_key(XK_c, true);
	// Waits for the first press plus three repeats rather than a fixed time.
	EXPECT_TRUE(pump_until([this] { return log.size()>=4; }));
	fake_key(XK_c, false);
	settle();

	ASSERT_GE(log.size(), 4U);
	// Every entry except the last must be a press, however many repeats arrived.
	for(std::size_t i=0; i+1<log.size(); ++i)
		EXPECT_EQ("key_press 67 0 99", log[i]);
	EXPECT_EQ("key_release 67 0", log.back());
	EXPECT_EQ((std::vector<std::string>{ "press 67", "release 67" }), device_log);
}

// The button held down keeps the pointer's events going to the window past its edge, still in
// window coordinates (900 700). The events stop with the release.
TEST_F(XWindowTest, ButtonReleasedOutsideStillArrives)
{
	open_window();
	record_signals();
	int x0, y0;
	window_origin(x0, y0);
	move_pointer(x0+100, y0+50);
	fake_button(1, true);
	move_pointer(x0+900, y0+700);
	fake_button(1, false);
	// Afterwards the pointer outside reaches the window no more.
	move_pointer(x0+1000, y0+800);
	settle();
	EXPECT_EQ((std::vector<std::string>{ "motion 100 50", "press 100 50 1 0", "motion 900 700",
		"release 900 700 1 0" }), log);
}

TEST_F(XWindowTest, WheelAndExtraButtonsProduceNothing)
{
	open_window();
	int x0, y0;
	window_origin(x0, y0);
	move_pointer(x0+10, y0+10);
	settle();
	// Recording starts after the pointer has settled, so its motion into the window is not logged.
	record_signals();
	for(unsigned b: { 4, 5, 6, 7, 8 })
	{
		fake_button(b, true);
		fake_button(b, false);
	}
	settle();
	EXPECT_TRUE(log.empty());
}

// Before Num Lock, keypad 1 gives code 35 with no character. After it, keypad 1 gives 97 with
// character 49, a '1'. The last Num Lock toggle leaves the lock as the test found it.
TEST_F(XWindowTest, KeypadFollowsNumLock)
{
	open_window();
	record_signals();
	fake_key(XK_KP_1, true);
	fake_key(XK_KP_1, false);
	fake_key(XK_Num_Lock, true);
	fake_key(XK_Num_Lock, false);
	fake_key(XK_KP_1, true);
	fake_key(XK_KP_1, false);
	fake_key(XK_Num_Lock, true);
	fake_key(XK_Num_Lock, false);
	settle();
	EXPECT_EQ((std::vector<std::string>{ "key_press 35 0 0", "key_release 35 0", "key_press 144 0 0",
		"key_release 144 0", "key_press 97 0 49", "key_release 97 0", "key_press 144 0 0", "key_release 144 0" }),
		log);
}

TEST_F(XWindowTest, DevicesAndHubFollowTheWindow)
{
	open_window();
	Devices devices(*window);
	Keyboard &keyboard = devices.keyboard;
	Mouse &mouse = devices.mouse;
	Hub &hub = devices.hub;
	std::vector<std::string> hub_log;
	hub.signal_button_press.connect([&](unsigned i) { hub_log.push_back("press "+std::to_string(i)); });
	hub.signal_button_release.connect([&](unsigned i) { hub_log.push_back("release "+std::to_string(i)); });
	hub.signal_axis_motion.connect([&](unsigned i, float v, float) {
		hub_log.push_back("axis "+std::to_string(i)+" "+std::to_string(v));
	});

	int x0, y0;
	window_origin(x0, y0);
	// The expected log maps x 100 and y 50 to axis values 1.0 and 0.5. The second move, to x 250,
	// sends only axis 4096, at 2.5.
	move_pointer(x0+100, y0+50);
	// Horizontal motion moves axis 0 only.
	move_pointer(x0+250, y0+50);
	fake_button(1, true);
	fake_key(XK_Left, true);
	// Keys without an engine code share button 0: releasing one of two
	// held ones reports it up.
	fake_key(XK_semicolon, true);
	fake_key(XK_comma, true);
	fake_key(XK_comma, false);
	settle();
	// Checked while semicolon is still held. Its own release later adds no second "release 0".
	EXPECT_FALSE(keyboard.get_button_state(0));
	fake_key(XK_semicolon, false);
	fake_key(XK_Left, false);
	fake_button(1, false);
	settle();

	// Hub indices: keyboard keys keep their own codes (Left is 160), and mouse button 1 is 4097.
	EXPECT_EQ((std::vector<std::string>{ "axis 4096 1.000000", "axis 4097 0.500000", "axis 4096 2.500000",
		"press 4097", "press 160", "press 0", "release 0", "release 160", "release 4097" }), hub_log);
	// The mouse keeps the last axis value it reported.
	EXPECT_FLOAT_EQ(2.5f, mouse.get_axis_value(0));
	EXPECT_EQ("Mouse: Left", hub.get_button_name(4097));
	EXPECT_EQ("Keyboard: Left", hub.get_button_name(160));
}

TEST_F(XWindowTest, DeviceNames)
{
	open_window();
	Keyboard keyboard(*window);
	Mouse mouse(*window);
	EXPECT_EQ("Keyboard", keyboard.get_name());
	EXPECT_EQ("Mouse", mouse.get_name());

	struct Case
	{
		unsigned key;
		const char *name;
	};
	// Indices are the Keyboard's own button numbers. A number without a name falls back to "Key
	// N", up to 255.
	const Case keys[] =
	{
		{ 0, "None" },
		{ 65, "A" },
		{ 48, "0" },
		{ 10, "Return" },
		{ 8, "BackSpace" },
		{ 32, "space" },
		{ 162, "Up" },
		{ 170, "Prior" },
		{ 177, "F1" },
		{ 192, "Shift_L" },
		{ 195, "Control_R" },
		{ 208, "KP_0" },
		{ 222, "KP_Separator" },
		{ 224, "Pause" },
		{ 100, "Key 100" },
		{ 255, "Key 255" },
	};
	for(const Case &c: keys)
		EXPECT_EQ(c.name, keyboard.get_button_name(c.key)) << c.key;
	// Index 256 is past the keyboard's range and must throw InvalidParameterValue.
	try
	{
		keyboard.get_button_name(256);
		FAIL() << "no exception";
	}
	catch(const InvalidParameterValue &e)
	{
		EXPECT_STREQ("Key out of range", e.what());
	}

	// The mouse names buttons 1 to 5. Buttons 0 and 6 get a generic "Button N".
	const char *buttons[] = { "Button 0", "Left", "Middle", "Right", "Wheel Up", "Wheel Down", "Button 6" };
	for(unsigned i=0; i<7; ++i)
		EXPECT_EQ(buttons[i], mouse.get_button_name(i));
	EXPECT_EQ("Axis 1", mouse.get_axis_name(1));
}

TEST_F(XWindowTest, CaptureOnTheKeyboardAndTheHub)
{
	open_window();
	Devices devices(*window);

	BinaryControl on_keyboard(devices.keyboard, BUTTON, 65);
	// A key without an engine code is captured as button 0, which is described as "None".
	on_keyboard.capture(devices.keyboard);
	fake_key(XK_semicolon, true);
	fake_key(XK_semicolon, false);
	settle();
	EXPECT_EQ(0U, on_keyboard.get_binding().index);
	EXPECT_EQ("None", on_keyboard.get_binding().describe());

	// Starts bound to button 65. Pointer motion must leave that binding in place, and the right
	// mouse button then binds hub index 4096+3.
	BinaryControl on_hub(devices.hub, BUTTON, 65);
	on_hub.capture(devices.hub);
	int x0, y0;
	window_origin(x0, y0);
	// The pointer's position binds nothing, however far it moves.
	for(int i=0; i<5; ++i)
		move_pointer(x0+150*i+10, y0+100*i+10);
	settle();
	EXPECT_EQ(BUTTON, on_hub.get_binding().kind);
	EXPECT_EQ(65U, on_hub.get_binding().index);
	fake_button(3, true);
	fake_button(3, false);
	settle();
	EXPECT_EQ(BUTTON, on_hub.get_binding().kind);
	EXPECT_EQ(4096U+3, on_hub.get_binding().index);
	EXPECT_EQ("Mouse: Right", on_hub.get_binding().describe());
}

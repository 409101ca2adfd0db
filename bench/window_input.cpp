// Cost of one frame's input handling: the pump on an empty queue, the pump
// per pointer event through window, mouse, hub and a control, and the key-code
// conversions.  Needs an X server (run under xvfb-run).
#include <chrono>
#include <cstdio>

#include <X11/Xlib.h>

#include "kov/input/binary_control.h"
#include "kov/input/hub.h"
#include "kov/input/keyboard.h"
#include "kov/input/keys.h"
#include "kov/input/mouse.h"
#include "kov/window/app_window.h"
#include "kov/window/screen_display.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start)
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now()-start).count();
}

} // namespace

int main()
{
	::Display *sender = XOpenDisplay(nullptr);
	if(!sender)
	{
		std::fprintf(stderr, "No X server\n");
		return 1;
	}
	Kov::ScreenDisplay display((std::string()));
	Kov::AppWindow window(display, 800, 600, false);
	window.show();
	Kov::Input::Keyboard keyboard(window);
	Kov::Input::Mouse mouse(window);
	Kov::Input::Hub hub;
	hub.attach(keyboard);
	hub.attach(mouse);
	// Gives the hub an attached control, so each event passes through one.
	Kov::Input::BinaryControl control(hub, Kov::Input::BUTTON, 4097);
	// Drains whatever is already queued before any timing starts.
	display.pump_messages();

	const unsigned empty_rounds = 200000;
	auto start = std::chrono::steady_clock::now();
	for(unsigned i=0; i<empty_rounds; ++i)
		display.pump_messages();
	std::printf("pump, empty queue        %8.3f us\n", seconds_since(start)/empty_rounds*1e6);

	const unsigned events = 100000;
	unsigned motions = 0;
	// Counts the motions delivered; the pump loop below stops when the count reaches events.
	window.signal_pointer_motion.connect([&motions](int, int) { ++motions; });
	for(unsigned i=0; i<events; ++i)
	{
		XEvent event = { };
		event.xmotion.type = MotionNotify;
		event.xmotion.window = window.get_handle();
		// Positions sweep the 800 x 600 window row by row: i=1650 gives (50, 2).
		event.xmotion.x = i%800;
		event.xmotion.y = (i/800)%600;
		XSendEvent(sender, window.get_handle(), False, PointerMotionMask, &event);
	}
	// Waits until the server has handled every send, so the timing starts with all the events
	// already queued.
	XSync(sender, False);
	start = std::chrono::steady_clock::now();
	while(motions<events)
		display.pump_messages();
	std::printf("pump, per pointer event  %8.3f us (window, mouse, hub)\n", seconds_since(start)/events*1e6);

	const unsigned lookups = 10000000;
	unsigned sum = 0;
	start = std::chrono::steady_clock::now();
	for(unsigned i=0; i<lookups; ++i)
		sum += Kov::Input::system_key_to_key(i&0xFF);
	std::printf("system_key_to_key        %8.3f ns\n", seconds_since(start)/lookups*1e9);
	start = std::chrono::steady_clock::now();
	for(unsigned i=0; i<lookups; ++i)
		sum += Kov::Input::key_to_system_key(i&0xFF);
	// Printing sum's low bit makes the lookups' results count, so the compiler must perform them.
	std::printf("key_to_system_key        %8.3f ns (%u)\n", seconds_since(start)/lookups*1e9, sum&1);

	XCloseDisplay(sender);
	return 0;
}

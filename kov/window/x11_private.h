// The X11 state behind ScreenDisplay and AppWindow, shared by the X11 and
// GLX sources of the window library (and by tests that drive the server).
#ifndef KOV_WINDOW_X11_PRIVATE_H_
#define KOV_WINDOW_X11_PRIVATE_H_

#include <string>

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "kov/window/app_window.h"
#include "kov/window/screen_display.h"

namespace Kov {

struct ScreenDisplay::Private
{
	::Display *display = nullptr;
	std::string name;
	bool has_randr = false;
	// Without detectable auto-repeat the pump drops the release of each
	// repeated key press itself.
	bool detectable_repeat = false;
	unsigned numlock_mask = 0;
	// Process that puts the start-up mode back if this one dies with the
	// screen switched; started on the first switch away from it.
	int watchdog_pid = -1;
	int watchdog_fd = -1;
	bool mode_switched = false;
};

struct AppWindow::Private
{
	::Window window = 0;
	::Colormap colormap = 0;
	// Null when the server offers no suitable GLX configuration.
	GLXFBConfig fbconfig = nullptr;
	::Atom wm_protocols = 0;
	::Atom wm_delete_window = 0;
	// Size last reported by the server, to emit resize only on a change.
	unsigned width = 0;
	unsigned height = 0;
	// Whether the size hints make a windowed window resizable; they follow
	// the resizable option only when the full-screen state changes.
	bool frame_resizable = false;
};

namespace X11 {

// Finds the modifier bit that carries Num Lock.
unsigned find_numlock_mask(::Display *);

} // namespace X11
} // namespace Kov

#endif

/*
 * Binds a root panel to an application window. The constructor sizes the panel to the window's
 * options and connects each window input signal to a handler here. Pointer handlers convert window
 * pixels to root coordinates before calling the panel's own input operations, and key handlers map
 * system keys first. A hidden root drops every event.
 */
#include "kov/gltk/root.h"

#include "kov/input/keys.h"
#include "kov/window/app_window.h"

namespace Kov {
namespace GLtk {

Root::Root(Resources &r, AppWindow &w):
	Panel(r),
	window(w)
{
	const AppWindowOptions &opts = window.get_options();
	set_geometry(Geometry(0, 0, opts.width, opts.height));
	update_style();
	window.signal_button_press.connect(sigc::mem_fun(*this, &Root::button_press_event));
	window.signal_button_release.connect(sigc::mem_fun(*this, &Root::button_release_event));
	window.signal_pointer_motion.connect(sigc::mem_fun(*this, &Root::pointer_motion_event));
	window.signal_key_press.connect(sigc::mem_fun(*this, &Root::key_press_event));
	window.signal_key_release.connect(sigc::mem_fun(*this, &Root::key_release_event));
}

bool Root::convert_point(unsigned &x, unsigned &y, unsigned w, unsigned h, unsigned ww, unsigned wh)
{
	// A window with no area would divide by zero, so the point is left unchanged.
	if(!ww || !wh)
		return false;
	x = x * w / ww;
	// The y flip puts 0 at the bottom row: with a window and root both 800 by 600, y 0 becomes 599
	// and y 599 becomes 0.
	y = h - y * h / wh - 1;
	return true;
}

void Root::translate_coords(unsigned &x, unsigned &y) const
{
	const AppWindowOptions &opts = window.get_options();
	convert_point(x, y, geom.w, geom.h, opts.width, opts.height);
}

bool Root::to_root(int &x, int &y) const
{
	// The points are converted in unsigned form, matching convert_point.
	unsigned ux = x, uy = y;
	const AppWindowOptions &opts = window.get_options();
	if(!convert_point(ux, uy, geom.w, geom.h, opts.width, opts.height))
		return false;
	x = static_cast<int>(ux);
	y = static_cast<int>(uy);
	return true;
}

void Root::button_press_event(int x, int y, unsigned button, unsigned)
{
	if(visible && to_root(x, y))
		button_press(x, y, button);
}

void Root::button_release_event(int x, int y, unsigned button, unsigned)
{
	if(visible && to_root(x, y))
		button_release(x, y, button);
}

void Root::pointer_motion_event(int x, int y)
{
	if(visible && to_root(x, y))
		pointer_motion(x, y);
}

void Root::key_press_event(unsigned key, unsigned mods, unsigned character)
{
	if(!visible)
		return;
	// Only the low 16 bits of the character reach the widgets.
	key_press(Input::system_key_to_key(key), mods, static_cast<unsigned short>(character & 0xFFFF));
}

void Root::key_release_event(unsigned key, unsigned mods)
{
	if(!visible)
		return;
	key_release(Input::system_key_to_key(key), mods);
}

} // namespace GLtk
} // namespace Kov

/*
 * Turns a window's key events into button changes indexed by engine key code, converting the
 * window's codes on the way in and back again for naming.
 */
#include "kov/input/keyboard.h"

#include <sigc++/functors/mem_fun.h>

#include "kov/input/keys.h"
#include "kov/strings/format.h"
#include "kov/window/app_window.h"
#include "kov/window/x11_keys.h"

namespace Kov {
namespace Input {

Keyboard::Keyboard(AppWindow &w):
	window(w)
{
	name = "Keyboard";
	// All 256 engine codes exist from the start, so each key reads as released before its first
	// event.
	buttons.resize(256, 0);
	track(window.signal_key_press.connect(sigc::mem_fun(*this, &Keyboard::key_press_event)));
	track(window.signal_key_release.connect(sigc::mem_fun(*this, &Keyboard::key_release_event)));
}

std::string Keyboard::get_button_name(unsigned key) const
{
	if(!key)
		return "None";
	std::string result = X11::system_key_name(key_to_system_key(key));
	if(result.empty())
		result = (FormatString("Key %d") % key).str();
	return result;
}

void Keyboard::key_press_event(unsigned key, unsigned, unsigned)
{
	// Virtual keys with no engine code all become button 0, which get_button_name calls None.
	store_button(system_key_to_key(key), true, true);
}

void Keyboard::key_release_event(unsigned key, unsigned)
{
	store_button(system_key_to_key(key), false, true);
}

} // namespace Input
} // namespace Kov

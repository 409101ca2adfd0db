#include "kov/input/mouse.h"

#include <limits>

#include <sigc++/functors/mem_fun.h>

#include "kov/window/app_window.h"

namespace Kov {
namespace Input {

Mouse::Mouse(AppWindow &w):
	window(w),
	scale(0.01f)
{
	name = "Mouse";
	// The axes are absolute positions: wherever the pointer rests it would
	// count as pushed, so no threshold is ever crossed.
	axis_threshold = std::numeric_limits<float>::infinity();
	track(window.signal_button_press.connect(sigc::mem_fun(*this, &Mouse::button_press_event)));
	track(window.signal_button_release.connect(sigc::mem_fun(*this, &Mouse::button_release_event)));
	track(window.signal_pointer_motion.connect(sigc::mem_fun(*this, &Mouse::pointer_motion_event)));
}

std::string Mouse::get_button_name(unsigned button) const
{
	switch(button)
	{
	case 1: return "Left";
	case 2: return "Middle";
	case 3: return "Right";
	case 4: return "Wheel Up";
	case 5: return "Wheel Down";
	default: return Device::get_button_name(button);
	}
}

void Mouse::button_press_event(int, int, unsigned button, unsigned)
{
	store_button(button, true, true);
}

void Mouse::button_release_event(int, int, unsigned button, unsigned)
{
	store_button(button, false, true);
}

void Mouse::pointer_motion_event(int x, int y)
{
	store_axis(0, x*scale, true);
	store_axis(1, y*scale, true);
}

} // namespace Input
} // namespace Kov

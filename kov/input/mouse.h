// The mouse of a window: buttons 1 left, 2 middle, 3 right, and the pointer's
// position as axes 0 (x) and 1 (y), absolute, in hundreds of pixels.
#ifndef KOV_INPUT_MOUSE_H_
#define KOV_INPUT_MOUSE_H_

#include "kov/input/device.h"

namespace Kov {

class AppWindow;

namespace Input {

class Mouse: public Device
{
private:
	AppWindow &window;
	float scale;

public:
	explicit Mouse(AppWindow &window);

	std::string get_button_name(unsigned button) const override;

	void button_press_event(int x, int y, unsigned button, unsigned modifiers);
	void button_release_event(int x, int y, unsigned button, unsigned modifiers);
	void pointer_motion_event(int x, int y);
};

} // namespace Input
} // namespace Kov

#endif

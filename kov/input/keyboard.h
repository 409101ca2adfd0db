// The keyboard of a window: one button per engine key code.
#ifndef KOV_INPUT_KEYBOARD_H_
#define KOV_INPUT_KEYBOARD_H_

#include "kov/input/device.h"

namespace Kov {

class AppWindow;

namespace Input {

class Keyboard: public Device
{
private:
	AppWindow &window;

public:
	explicit Keyboard(AppWindow &window);

	std::string get_button_name(unsigned key) const override;

	void key_press_event(unsigned key, unsigned modifiers, unsigned character);
	void key_release_event(unsigned key, unsigned modifiers);
};

} // namespace Input
} // namespace Kov

#endif

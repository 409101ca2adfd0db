// Merges several devices into one numbering: hub index = the device's
// position << 12 | its own index.  Controls bind to any attached device
// through the hub.
#ifndef KOV_INPUT_HUB_H_
#define KOV_INPUT_HUB_H_

#include "kov/input/device.h"

namespace Kov {
namespace Input {

class Hub: public Device
{
private:
	std::vector<Device *> devices;

public:
	Hub();

	// The attached device's position, counting from 0.  Not owned.
	unsigned attach(Device &device);

	std::string get_button_name(unsigned index) const override;

private:
	void button_press(unsigned index, unsigned position);
	void button_release(unsigned index, unsigned position);
	void axis_motion(unsigned index, float value, float delta, unsigned position);
};

} // namespace Input
} // namespace Kov

#endif

/*
 * Forwards every attached device's button and axis events into the hub's own state under a
 * combined index, so a control can bind to any of them through one device. attach() gives each
 * device the next position and binds that position into the forwarding slots. Those slots call
 * store_button and store_axis, which re-emit through the hub's own signals. Button names are found
 * by splitting the combined index back into position and device index.
 */
#include "kov/input/hub.h"

#include <limits>

#include <sigc++/adaptors/bind.h>
#include <sigc++/functors/mem_fun.h>

#include "kov/core/exception.h"

namespace Kov {
namespace Input {

namespace {

unsigned hub_index(unsigned position, unsigned index)
{
	// Only the low 12 bits of the device index survive: position 2 with index 5 gives 8197, while
	// index 4096 would fold onto 0.
	return position<<12 | (index&0xFFF);
}

} // namespace

Hub::Hub()
{
	name = "Hub";
	// The game's hub carries the mouse's absolute axes (see Mouse).
	axis_threshold = std::numeric_limits<float>::infinity();
}

unsigned Hub::attach(Device &device)
{
	unsigned position = devices.size();
	devices.push_back(&device);
	track(device.signal_button_press.connect(sigc::bind(sigc::mem_fun(*this, &Hub::button_press), position)));
	track(device.signal_button_release.connect(sigc::bind(sigc::mem_fun(*this, &Hub::button_release), position)));
	track(device.signal_axis_motion.connect(sigc::bind(sigc::mem_fun(*this, &Hub::axis_motion), position)));
	return position;
}

// Axis names are not translated this way and show the combined number, such as Axis 4097 for
// position 1, axis 1.
std::string Hub::get_button_name(unsigned index) const
{
	unsigned position = index>>12;
	if(position>=devices.size())
		throw InvalidParameterValue("Button does not exist");
	const Device &device = *devices[position];
	return device.get_name()+": "+device.get_button_name(index&0xFFF);
}

void Hub::button_press(unsigned index, unsigned position)
{
	store_button(hub_index(position, index), true, true);
}

void Hub::button_release(unsigned index, unsigned position)
{
	store_button(hub_index(position, index), false, true);
}

void Hub::axis_motion(unsigned index, float value, float, unsigned position)
{
	// The hub's own delta equals the device's while both see every change.
	store_axis(hub_index(position, index), value, true);
}

} // namespace Input
} // namespace Kov

/*
 * Keeps the last known state of each button and axis and announces only real changes through the
 * signals, growing the arrays on demand. Subclasses feed it through store_button and store_axis.
 * Connections registered with track() are ended when the device is destroyed.
 */
#include "kov/input/device.h"

#include "kov/strings/format.h"

namespace Kov {
namespace Input {

Device::Device():
	axis_threshold(0)
{ }

Device::~Device()
{
	for(sigc::connection &c: connections)
		c.disconnect();
}

std::string Device::get_button_name(unsigned index) const
{
	return (FormatString("Button %d") % index).str();
}

std::string Device::get_axis_name(unsigned index) const
{
	return (FormatString("Axis %d") % index).str();
}

bool Device::get_button_state(unsigned index) const
{
	// Indices never stored read as released or 0 instead of failing.
	return index<buttons.size() && buttons[index];
}

float Device::get_axis_value(unsigned index) const
{
	return index<axes.size() ? axes[index] : 0.0f;
}

void Device::store_button(unsigned index, bool state, bool emit)
{
	// New slots start released, so a first press on a new index counts as a change.
	if(index>=buttons.size())
		buttons.resize(index+1, 0);
	if(static_cast<bool>(buttons[index])==state)
		return;
	buttons[index] = state;
	if(!emit)
		return;
	if(state)
		signal_button_press.emit(index);
	else
		signal_button_release.emit(index);
}

void Device::store_axis(unsigned index, float value, bool emit)
{
	if(index>=axes.size())
		axes.resize(index+1, 0.0f);
	// A NaN never compares equal, so it is always stored and announced.
	if(axes[index]==value)
		return;
	float old = axes[index];
	axes[index] = value;
	// With emit false the value is still stored, so the next delta counts from it: 0.2 stored
	// silently, then 0.5 emitted, gives delta 0.3.
	if(emit)
		signal_axis_motion.emit(index, value, value-old);
}

void Device::track(const sigc::connection &c)
{
	connections.push_back(c);
}

} // namespace Input
} // namespace Kov

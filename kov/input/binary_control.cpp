/*
 * Turns a control's press, release and motion events into one signal per change of state: the
 * active flag drops repeats, and axis motion counts as pressed only above the device's threshold.
 */
#include "kov/input/binary_control.h"

#include "kov/input/device.h"

namespace Kov {
namespace Input {

BinaryControl::BinaryControl():
	active(false)
{ }

BinaryControl::BinaryControl(Device &device, BindingKind kind, unsigned index):
	Control(device, kind, index),
	active(false)
{ }

BinaryControl::BinaryControl(const ControlBinding &binding):
	Control(binding),
	active(false)
{ }

// The copy starts inactive even while the original is held, so its first release emits nothing.
BinaryControl::BinaryControl(const BinaryControl &other):
	Control(other),
	active(false)
{ }

BinaryControl &BinaryControl::operator=(const BinaryControl &other)
{
	Control::operator=(other);
	return *this;
}

void BinaryControl::on_press()
{
	if(!active)
	{
		active = true;
		signal_press.emit();
	}
}

void BinaryControl::on_release()
{
	if(active)
	{
		active = false;
		signal_release.emit();
	}
}

void BinaryControl::on_motion(float value, float)
{
	// NaN is not above the threshold either.
	if(value>binding.device->get_axis_threshold())
		on_press();
	else
		on_release();
}

} // namespace Input
} // namespace Kov

/*
 * Binds a control to one source on a device and routes that device's signals to the subclass hooks
 * on_press, on_release and on_motion. Each connection made is kept in connections, and
 * disconnect() ends them all before any rebinding, so a control listens for one binding or one
 * capture at a time. capture() swaps the binding's connections for ones that wait for the next
 * button press or axis push on a device. complete_capture then stores that source as the binding,
 * reattaches and emits signal_capture_complete. Bindings describe themselves by asking their
 * device for a name.
 */
#include "kov/input/control.h"

#include <sigc++/functors/mem_fun.h>

#include "kov/core/exception.h"
#include "kov/input/device.h"
#include "kov/strings/lexical_cast.h"

namespace Kov {
namespace Input {

std::string ControlBinding::describe() const
{
	switch(kind)
	{
	case NONE:
		return "None";
	case BUTTON:
		return device ? device->get_button_name(index) : "None";
	case AXIS_POS:
	case AXIS_NEG:
		return device ? device->get_axis_name(index) : "None";
	default:
		// A kind outside the enum, which stored settings can produce, shows only its index number.
		return lexical_cast(index);
	}
}


Control::Control():
	capture_device(nullptr)
{ }

Control::Control(Device &device, BindingKind kind, unsigned index):
	binding(device, kind, index),
	capture_device(nullptr)
{
	attach_binding();
}

Control::Control(const ControlBinding &b):
	binding(b),
	capture_device(nullptr)
{
	attach_binding();
}

Control::Control(const Control &other):
	sigc::trackable(),
	binding(other.binding),
	capture_device(nullptr)
{
	// The copy connects its own slots to the same device; the other's capture is not carried over.
	attach_binding();
}

Control::~Control()
{
	disconnect();
}

Control &Control::operator=(const Control &other)
{
	disconnect();
	capture_device = nullptr;
	binding = other.binding;
	attach_binding();
	return *this;
}

void Control::set_source(Device &device, BindingKind kind, unsigned index)
{
	set_source(ControlBinding(device, kind, index));
}

void Control::set_source(const ControlBinding &b)
{
	disconnect();
	binding = b;
	attach_binding();
}

void Control::capture(Device &device)
{
	disconnect();
	capture_device = &device;
	// Releases are not listened to while capturing, only presses and axis motion.
	connections.push_back(device.signal_button_press.connect(sigc::mem_fun(*this, &Control::button_press_event)));
	connections.push_back(device.signal_axis_motion.connect(sigc::mem_fun(*this, &Control::axis_motion_event)));
}

void Control::cancel_capture()
{
	disconnect();
	capture_device = nullptr;
	attach_binding();
}

void Control::attach_binding()
{
	if(binding.kind==NONE)
		return;
	// When this throws, the earlier connections have already been ended, so the control is left
	// listening to nothing.
	if(binding.kind<NONE || binding.kind>AXIS_NEG || !binding.device)
		throw Exception("Invalid source in Control");

	Device &device = *binding.device;
	// A button needs both press and release; either axis half uses the one motion connection and
	// is told apart in axis_motion_event.
	if(binding.kind==BUTTON)
	{
		connections.push_back(device.signal_button_press.connect(sigc::mem_fun(*this, &Control::button_press_event)));
		connections.push_back(
			device.signal_button_release.connect(sigc::mem_fun(*this, &Control::button_release_event)));
	}
	else
		connections.push_back(device.signal_axis_motion.connect(sigc::mem_fun(*this, &Control::axis_motion_event)));
}

void Control::disconnect()
{
	for(sigc::connection &c: connections)
		c.disconnect();
	connections.clear();
}

void Control::complete_capture(BindingKind kind, unsigned index)
{
	// capture_device is set here because both callers check it before calling.
	binding = ControlBinding(*capture_device, kind, index);
	// Ending the connections inside the device's emission is safe: the
	// emission skips them, and the slots connected now are not reached by it.
	disconnect();
	capture_device = nullptr;
	attach_binding();
	// Emitted after reattaching, so a handler already sees the new binding in effect.
	signal_capture_complete.emit();
}

void Control::button_press_event(unsigned index)
{
	if(capture_device)
		complete_capture(BUTTON, index);
	else if(binding.kind==BUTTON && binding.index==index)
		on_press();
}

void Control::button_release_event(unsigned index)
{
	if(binding.kind==BUTTON && binding.index==index)
		on_release();
}

void Control::axis_motion_event(unsigned index, float value, float delta)
{
	if(capture_device)
	{
		float threshold = capture_device->get_axis_threshold();
		// Motion within the threshold leaves the capture waiting; a device with an infinite
		// threshold, as the mouse sets, can never have an axis captured.
		if(value<-threshold)
			complete_capture(AXIS_NEG, index);
		else if(value>threshold)
			complete_capture(AXIS_POS, index);
		return;
	}

	// The negative half gets value and delta negated, so a push to -0.7 reaches on_motion as 0.7;
	// BUTTON and NONE bindings match neither kind test.
	if(index!=binding.index)
		return;
	// Exactly 0 reaches both halves.
	if(binding.kind==AXIS_POS && value>=0)
		on_motion(value, delta);
	else if(binding.kind==AXIS_NEG && value<=0)
		on_motion(-value, -delta);
}

} // namespace Input
} // namespace Kov

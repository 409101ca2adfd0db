/*
 * Keeps a value for an analogue control: a button press sets it to 1, a release back to 0, and
 * axis motion to the pushed amount, each announced through signal_motion. A paired control is
 * given the negated value within the same call. As a result two opposite directions can stay
 * mirror images of each other.
 */
#include "kov/input/smooth_control.h"

namespace Kov {
namespace Input {

SmoothControl::SmoothControl():
	value(0),
	pair(nullptr)
{ }

SmoothControl::SmoothControl(Device &device, BindingKind kind, unsigned index):
	Control(device, kind, index),
	value(0),
	pair(nullptr)
{ }

SmoothControl::SmoothControl(const ControlBinding &binding):
	Control(binding),
	value(0),
	pair(nullptr)
{ }

SmoothControl::SmoothControl(const SmoothControl &other):
	Control(other),
	value(0),
	pair(nullptr)
{ }

SmoothControl::~SmoothControl()
{
	pair_with(nullptr);
}

SmoothControl &SmoothControl::operator=(const SmoothControl &other)
{
	Control::operator=(other);
	return *this;
}

void SmoothControl::pair_with(SmoothControl *other)
{
	if(other==pair)
		return;
	if(pair)
	{
		SmoothControl *old = pair;
		pair = nullptr;
		// Clearing pair first makes the old partner's reciprocal call find nothing left to undo,
		// which ends the recursion.
		old->pair_with(nullptr);
	}
	pair = other;
	if(other)
		other->pair_with(this);
}

void SmoothControl::on_press()
{
	on_motion(1, 1-value);
}

void SmoothControl::on_release()
{
	if(value>0)
		on_motion(0, -value);
}

void SmoothControl::on_motion(float v, float)
{
	value = v;
	signal_motion.emit(value);
	// The partner's call comes back with a value this one already holds,
	// which ends the exchange.
	if(pair && pair->value!=-v)
		pair->on_motion(-v, -v-pair->value);
}

} // namespace Input
} // namespace Kov

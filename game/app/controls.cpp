/*
 * Connects the game's logical controls to input sources. The constructor indexes six of them by
 * name so that stored bindings can find them. bind first gives every control its default key, then
 * applies each stored code that is_valid_code accepts. A binding code keeps the kind in its top
 * eight bits and a 24-bit index below them; the upper twelve bits of the index pick the device and
 * the lower twelve the source on it.
 */
#include "game/app/controls.h"

#include "kov/core/exception.h"
#include "kov/input/hub.h"

using namespace Kov;

namespace {

// Engine key codes of the default keys.
const unsigned key_backspace = 8;
const unsigned key_escape = 27;
const unsigned key_x = 88;
const unsigned key_z = 90;
const unsigned key_left = 160;
const unsigned key_right = 161;
const unsigned key_left_shift = 192;
const unsigned key_pause = 224;

const unsigned key_count = 256;

} // namespace

Controls::Controls()
{
	move_left.pair_with(&move_right);
	by_name["move_left"] = &move_left;
	by_name["move_right"] = &move_right;
	by_name["flip_left"] = &flip_left;
	by_name["flip_right"] = &flip_right;
	by_name["turbo"] = &turbo;
	// slow_motion and back are left out of by_name, so stored bindings cannot name them and
	// get_control throws KeyError for them.
	by_name["pause"] = &pause;
}

Input::Control *Controls::get_control(const std::string &name) const
{
	auto i = by_name.find(name);
	if(i==by_name.end())
		throw KeyError("Unknown control", name);
	return i->second;
}

bool Controls::is_valid_code(unsigned code, unsigned device_count)
{
	// For code 0x03001005 this gives kind 3 and index 0x1005, so device position 1 and source 5.
	unsigned kind = code>>24;
	unsigned index = code&0xFFFFFF;
	if(kind>Input::AXIS_NEG)
		return false;
	if(kind==Input::NONE)
		return true;
	unsigned position = index>>12;
	if(position>=device_count)
		return false;
	// Naming a key past the key codes throws wherever the binding is shown.
	if(position==0 && kind==Input::BUTTON)
		return (index&0xFFF)<key_count;
	return true;
}

void Controls::bind(Input::Hub &hub, unsigned device_count, const std::map<std::string, unsigned> &stored)
{
	move_left.set_source(hub, Input::BUTTON, key_left);
	move_right.set_source(hub, Input::BUTTON, key_right);
	turbo.set_source(hub, Input::BUTTON, key_left_shift);
	flip_left.set_source(hub, Input::BUTTON, key_x);
	flip_right.set_source(hub, Input::BUTTON, key_z);
	pause.set_source(hub, Input::BUTTON, key_pause);
	slow_motion.set_source(hub, Input::BUTTON, key_backspace);
	back.set_source(hub, Input::BUTTON, key_escape);

	for(const auto &s: stored)
	{
		// A name missing from by_name throws KeyError out of bind, after the entries ahead of it
		// in the map's key order have already been applied.
		Input::Control *control = get_control(s.first);
		if(is_valid_code(s.second, device_count))
			control->set_source(hub, static_cast<Input::BindingKind>(s.second>>24), s.second&0xFFFFFF);
	}
}

PaddleControls Controls::get_paddle_controls()
{
	return PaddleControls{ move_right, flip_left, flip_right, turbo };
}

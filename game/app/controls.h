// The game's eight logical inputs.  The paddle, the play state and the
// settings screen listen to these, never to keys; six of them can be rebound
// by name from the settings.
#ifndef GAME_APP_CONTROLS_H_
#define GAME_APP_CONTROLS_H_

#include <map>
#include <string>

#include "game/world/world_host.h"
#include "kov/input/binary_control.h"
#include "kov/input/smooth_control.h"

namespace Kov {
namespace Input {
class Hub;
}
} // namespace Kov

class Controls
{
public:
	Kov::Input::BinaryControl flip_left;
	Kov::Input::BinaryControl flip_right;
	// Paired: move_right carries the net steering of both.
	Kov::Input::SmoothControl move_left;
	Kov::Input::SmoothControl move_right;
	Kov::Input::BinaryControl turbo;
	Kov::Input::BinaryControl pause;
	Kov::Input::BinaryControl slow_motion;
	Kov::Input::BinaryControl back;

private:
	std::map<std::string, Kov::Input::Control *> by_name;

public:
	Controls();
	Controls(const Controls &) = delete;
	Controls &operator=(const Controls &) = delete;

	Kov::Input::Control *get_control(const std::string &name) const;
	const std::map<std::string, Kov::Input::Control *> &get_controls() const { return by_name; }

	// Binds every control to its default key on the hub, whose first device
	// is the keyboard and second the mouse; then each stored code replaces
	// the default of its control.  A code of a kind or an index the hub
	// cannot have is skipped, so the default stays.
	void bind(Kov::Input::Hub &, unsigned device_count, const std::map<std::string, unsigned> &stored);

	// Whether a binding code names a source of a hub with that many devices
	// attached, the keyboard first.
	static bool is_valid_code(unsigned code, unsigned device_count);

	PaddleControls get_paddle_controls();
};

#endif

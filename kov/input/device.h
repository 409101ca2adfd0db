// An input device: numbered buttons and axes with remembered states, each
// change announced by a signal, and human-readable names for them.
#ifndef KOV_INPUT_DEVICE_H_
#define KOV_INPUT_DEVICE_H_

#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

namespace Kov {
namespace Input {

class Device
{
public:
	sigc::signal<void, unsigned> signal_button_press;
	sigc::signal<void, unsigned> signal_button_release;
	// Index, new value, new value minus old value.
	sigc::signal<void, unsigned, float, float> signal_axis_motion;

protected:
	std::string name;
	std::vector<char> buttons;
	std::vector<float> axes;
	// Beyond this an axis counts as pushed (binary controls, capture).
	float axis_threshold;

private:
	// What the device listens to; ended with it.
	std::vector<sigc::connection> connections;

protected:
	Device();

public:
	virtual ~Device();

	Device(const Device &) = delete;
	Device &operator=(const Device &) = delete;

	virtual std::string get_button_name(unsigned index) const;
	virtual std::string get_axis_name(unsigned index) const;

	const std::string &get_name() const { return name; }
	bool get_button_state(unsigned index) const;
	float get_axis_value(unsigned index) const;
	float get_axis_threshold() const { return axis_threshold; }

protected:
	void store_button(unsigned index, bool state, bool emit);
	void store_axis(unsigned index, float value, bool emit);
	void track(const sigc::connection &);
};

} // namespace Input
} // namespace Kov

#endif

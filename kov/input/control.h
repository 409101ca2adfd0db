// A logical input of the game bound to one source, a device's button or one
// half of its axis, and able to capture whatever the user presses next.
#ifndef KOV_INPUT_CONTROL_H_
#define KOV_INPUT_CONTROL_H_

#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>
#include <sigc++/trackable.h>

namespace Kov {
namespace Input {

class Device;

// Stored in settings as kind << 24 | index, so other values can turn up.
enum BindingKind: int
{
	NONE = 0,
	BUTTON = 1,
	AXIS_POS = 2,
	AXIS_NEG = 3
};

struct ControlBinding
{
	Device *device;
	BindingKind kind;
	unsigned index;

	ControlBinding(): device(nullptr), kind(NONE), index(0) { }
	ControlBinding(Device &d, BindingKind k, unsigned i): device(&d), kind(k), index(i) { }

	std::string describe() const;
};

class Control: public sigc::trackable
{
public:
	sigc::signal<void> signal_capture_complete;

protected:
	ControlBinding binding;
	Device *capture_device;

private:
	std::vector<sigc::connection> connections;

protected:
	Control();
	Control(Device &device, BindingKind kind, unsigned index);
	explicit Control(const ControlBinding &binding);
	Control(const Control &other);

public:
	virtual ~Control();

	// Drops the capture and takes the other's binding; signals stay.
	Control &operator=(const Control &other);

	void set_source(Device &device, BindingKind kind, unsigned index);
	void set_source(const ControlBinding &binding);
	// The next button pressed or axis pushed on the device becomes the
	// binding; until then the control does not act.
	void capture(Device &device);
	void cancel_capture();

	const ControlBinding &get_binding() const { return binding; }

protected:
	virtual void on_press() = 0;
	virtual void on_release() = 0;
	virtual void on_motion(float value, float delta) = 0;

	void button_press_event(unsigned index);
	void button_release_event(unsigned index);
	void axis_motion_event(unsigned index, float value, float delta);
	void attach_binding();

private:
	void disconnect();
	void complete_capture(BindingKind kind, unsigned index);
};

} // namespace Input
} // namespace Kov

#endif

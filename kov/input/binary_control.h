// An on/off control: one press signal when it goes on, one release signal
// when it goes off, however many events arrive in between.
#ifndef KOV_INPUT_BINARY_CONTROL_H_
#define KOV_INPUT_BINARY_CONTROL_H_

#include "kov/input/control.h"

namespace Kov {
namespace Input {

class BinaryControl: public Control
{
public:
	sigc::signal<void> signal_press;
	sigc::signal<void> signal_release;

private:
	bool active;

public:
	BinaryControl();
	BinaryControl(Device &device, BindingKind kind, unsigned index);
	explicit BinaryControl(const ControlBinding &binding);
	// Copies the binding only; signals and state start fresh.
	BinaryControl(const BinaryControl &other);
	BinaryControl &operator=(const BinaryControl &other);

protected:
	void on_press() override;
	void on_release() override;
	void on_motion(float value, float delta) override;
};

} // namespace Input
} // namespace Kov

#endif

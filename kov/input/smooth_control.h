// An analogue control with a value.  Two smooth controls can be paired, so
// that each mirrors the other with the opposite sign.
#ifndef KOV_INPUT_SMOOTH_CONTROL_H_
#define KOV_INPUT_SMOOTH_CONTROL_H_

#include "kov/input/control.h"

namespace Kov {
namespace Input {

class SmoothControl: public Control
{
public:
	sigc::signal<void, float> signal_motion;

private:
	float value;
	SmoothControl *pair;

public:
	SmoothControl();
	SmoothControl(Device &device, BindingKind kind, unsigned index);
	explicit SmoothControl(const ControlBinding &binding);
	// Copies the binding only; signals, value and pairing start fresh.
	SmoothControl(const SmoothControl &other);
	~SmoothControl() override;

	// Takes the other's binding; value and pairing stay.
	SmoothControl &operator=(const SmoothControl &other);

	// Breaks both sides' previous pairings; null unpairs.
	void pair_with(SmoothControl *other);

protected:
	void on_press() override;
	void on_release() override;
	void on_motion(float value, float delta) override;
};

} // namespace Input
} // namespace Kov

#endif

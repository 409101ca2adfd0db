// A device driven directly by the test.
#ifndef KOV_TESTS_INPUT_FAKE_DEVICE_H_
#define KOV_TESTS_INPUT_FAKE_DEVICE_H_

#include <string>

#include "kov/input/device.h"

namespace KovTest {

// Exposes Device's protected store calls so a test can set button and axis values itself. The
// third argument chooses whether the change is signalled, and set_quietly passes false.
class FakeDevice: public Kov::Input::Device
{
public:
	explicit FakeDevice(const std::string &n = "Fake", float threshold = 0.5f)
	{
		name = n;
		axis_threshold = threshold;
	}

	void press(unsigned i) { store_button(i, true, true); }
	void release(unsigned i) { store_button(i, false, true); }
	void move(unsigned i, float v) { store_axis(i, v, true); }
	void set_quietly(unsigned i, bool state) { store_button(i, state, false); }
};

} // namespace KovTest

#endif

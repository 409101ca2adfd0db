// An OpenAL device that mixes into memory on request instead of playing,
// so that what was played can be checked sample by sample.
#ifndef KOV_AL_LOOPBACK_DEVICE_H_
#define KOV_AL_LOOPBACK_DEVICE_H_

#include "kov/al/device.h"

namespace Kov {
namespace AL {

class LoopbackDevice: public Device
{
private:
	void (ALC_APIENTRY *render_func)(ALCdevice *, ALCvoid *, ALCsizei);

public:
	// Stereo output of 32-bit floats at the given rate, without the output
	// limiter, so that a sound at full gain comes out unchanged.
	explicit LoopbackDevice(unsigned frequency);

	// Mixes the given number of frames into out (two floats per frame).
	void render(float *out, unsigned frames);

private:
	static ALCdevice *open();
};

} // namespace AL
} // namespace Kov

#endif

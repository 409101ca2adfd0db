/*
 * Opens a device through the ALC_SOFT_loopback extension, hands its output format to the base as
 * context attributes, and mixes into caller memory through a looked-up render function.
 */
#include "kov/al/loopback_device.h"

#include <AL/alext.h>

#include "kov/core/exception.h"

namespace Kov {
namespace AL {

LoopbackDevice::LoopbackDevice(unsigned frequency):
	Device(open(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
		ALC_FREQUENCY, static_cast<ALCint>(frequency), ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE}),
	render_func(reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(get_device(), "alcRenderSamplesSOFT")))
{ }

ALCdevice *LoopbackDevice::open()
{
	if(!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
		throw Exception("Couldn't get OpenAL device");
	auto open_func = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
		alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
	// A missing entry point is reported like a missing extension, so callers see one failure for
	// any loopback that cannot be opened.
	if(!open_func)
		throw Exception("Couldn't get OpenAL device");
	return open_func(nullptr);
}

void LoopbackDevice::render(float *out, unsigned frames)
{
	render_func(get_device(), out, frames);
}

} // namespace AL
} // namespace Kov

/*
 * Opens an OpenAL device, default or named, or adopts one opened elsewhere, and closes it when
 * destroyed.
 */
#include "kov/al/device.h"

#include "kov/core/exception.h"

namespace Kov {
namespace AL {

Device::Device():
	dev(alcOpenDevice(nullptr))
{
	if(!dev)
		throw Exception("Couldn't get OpenAL device");
}

Device::Device(const std::string &name):
	dev(alcOpenDevice(name.c_str()))
{
	if(!dev)
		throw Exception("Couldn't get OpenAL device");
}

Device::Device(ALCdevice *d, const std::vector<ALCint> &attribs):
	dev(d),
	context_attributes(attribs)
{
	if(!dev)
		throw Exception("Couldn't get OpenAL device");
	// An empty list stays empty, so the getter yields null rather than a lone terminator.
	if(!context_attributes.empty())
		context_attributes.push_back(0);
}

Device::~Device()
{
	alcCloseDevice(dev);
}

const ALCint *Device::get_context_attributes() const
{
	return context_attributes.empty() ? nullptr : context_attributes.data();
}

} // namespace AL
} // namespace Kov

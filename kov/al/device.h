// The OpenAL output device, opened for the program's whole run.
#ifndef KOV_AL_DEVICE_H_
#define KOV_AL_DEVICE_H_

#include <string>
#include <vector>

#include <AL/alc.h>

namespace Kov {
namespace AL {

class Device
{
private:
	ALCdevice *dev;
	std::vector<ALCint> context_attributes;

public:
	Device();
	explicit Device(const std::string &);
	virtual ~Device();

	Device(const Device &) = delete;
	Device &operator=(const Device &) = delete;

	ALCdevice *get_device() const { return dev; }

	// The zero-terminated attribute list a context on this device needs, or
	// null when any context will do.
	const ALCint *get_context_attributes() const;

protected:
	// Takes over a device opened by a derived class; attributes are given
	// without their terminating zero.
	Device(ALCdevice *, const std::vector<ALCint> &);
};

} // namespace AL
} // namespace Kov

#endif

#include "kov/al/context.h"

#include "kov/al/device.h"
#include "kov/core/exception.h"

namespace Kov {
namespace AL {

Context::Context(Device &dev):
	context(alcCreateContext(dev.get_device(), dev.get_context_attributes()))
{
	if(!context)
		throw Exception("Couldn't create OpenAL context");
	alcMakeContextCurrent(context);
}

Context::~Context()
{
	// A context still current cannot be destroyed.
	if(alcGetCurrentContext()==context)
		alcMakeContextCurrent(nullptr);
	alcDestroyContext(context);
}

} // namespace AL
} // namespace Kov

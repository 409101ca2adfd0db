// The OpenAL context on a device; made current when created, and every
// source and buffer works in it.
#ifndef KOV_AL_CONTEXT_H_
#define KOV_AL_CONTEXT_H_

#include <AL/alc.h>

namespace Kov {
namespace AL {

class Device;

class Context
{
private:
	ALCcontext *context;

public:
	explicit Context(Device &);
	~Context();

	Context(const Context &) = delete;
	Context &operator=(const Context &) = delete;

	ALCcontext *get_context() const { return context; }
};

} // namespace AL
} // namespace Kov

#endif

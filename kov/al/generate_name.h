// Creation of one OpenAL object name, checked, for the classes that own one.
#ifndef KOV_AL_GENERATE_NAME_H_
#define KOV_AL_GENERATE_NAME_H_

#include <AL/al.h>

#include "kov/core/exception.h"

namespace Kov {
namespace AL {

// OpenAL reports a failed creation only through its error state, and a name
// left at zero must never reach the calls that follow.
inline ALuint generate_name(void (AL_APIENTRY *gen)(ALsizei, ALuint *), const char *message)
{
	alGetError();
	ALuint id = 0;
	gen(1, &id);
	if(alGetError()!=AL_NO_ERROR || !id)
		throw Exception(message);
	return id;
}

} // namespace AL
} // namespace Kov

#endif

// Entry-point lookup and the current context, through GLX.
#include <GL/glx.h>

#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

void *lookup_gl_function(const std::string &name)
{
	return reinterpret_cast<void *>(glXGetProcAddressARB(reinterpret_cast<const GLubyte *>(name.c_str())));
}

const void *get_current_context()
{
	return glXGetCurrentContext();
}

} // namespace GL
} // namespace Kov

// Entry-point lookup through GLX.  The current context is never asked of GLX:
// see kov/core/render_context.h.
#include <GL/glx.h>

#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

void *lookup_gl_function(const std::string &name)
{
	return reinterpret_cast<void *>(glXGetProcAddressARB(reinterpret_cast<const GLubyte *>(name.c_str())));
}

} // namespace GL
} // namespace Kov

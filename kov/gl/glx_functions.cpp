// Entry-point lookup and the current context, through GLX.
#include <GL/glx.h>

#include "kov/core/render_context.h"
#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

void *lookup_gl_function(const std::string &name)
{
	return reinterpret_cast<void *>(glXGetProcAddressARB(reinterpret_cast<const GLubyte *>(name.c_str())));
}

const void *get_current_context()
{
	// GLX asks the system for the process id on every call; the engine's own
	// contexts say when they are made current.
	if(const RenderContext *context = RenderContext::current())
		return context;
	return glXGetCurrentContext();
}

} // namespace GL
} // namespace Kov

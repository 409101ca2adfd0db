/*
 * Sets the blend equation after checking the context offers OpenGL 1.2.
 */
#include "kov/gl/state.h"

#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

void blend_equation(GLenum mode)
{
	need_gl_version(1, 2);
	glBlendEquation(mode);
}

} // namespace GL
} // namespace Kov

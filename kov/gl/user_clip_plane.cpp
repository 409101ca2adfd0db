/*
 * Loads the plane equation into clip plane index and enables it, or disables that plane.
 */
#include "kov/gl/user_clip_plane.h"

#include <GL/gl.h>

namespace Kov {
namespace GL {

void UserClipPlane::apply_to(unsigned index) const
{
	glClipPlane(GL_CLIP_PLANE0+index, eq);
	glEnable(GL_CLIP_PLANE0+index);
}

void UserClipPlane::disable(unsigned index)
{
	glDisable(GL_CLIP_PLANE0+index);
}

} // namespace GL
} // namespace Kov

/*
 * Sends one light's colours and position to a numbered fixed-function light; the constructor's
 * values are OpenGL's own defaults for GL_LIGHT0.
 */
#include "kov/gl/fixed_light.h"

#include <GL/gl.h>

#include "kov/gl/state.h"

namespace Kov {
namespace GL {

// Index used by apply(); it starts at 0, so apply() targets GL_LIGHT0.
unsigned FixedLight::current_light = 0;

FixedLight::FixedLight():
	ambient{ { 0, 0, 0, 1 } },
	diffuse{ { 1, 1, 1, 1 } },
	specular{ { 1, 1, 1, 1 } },
	position{ { 0, 0, 1, 0 } },
	spot_direction{ 0, 0, -1 },
	spot_exponent(0),
	spot_cutoff(180)
{ }

void FixedLight::apply_to(unsigned i) const
{
	// i counts from 0, and GL_LIGHT0+i names a light only below the context's GL_MAX_LIGHTS, which
	// is at least 8.
	GLenum light = GL_LIGHT0+i;
	enable(light);
	glLightfv(light, GL_AMBIENT, ambient.data());
	glLightfv(light, GL_DIFFUSE, diffuse.data());
	glLightfv(light, GL_SPECULAR, specular.data());
	glLightfv(light, GL_POSITION, position.data());
}

} // namespace GL
} // namespace Kov

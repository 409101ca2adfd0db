/*
 * Uploads each uniform shape through its ARB call to the given location of the current program;
 * vector shapes pass their array with a count of 1.
 */
#include "kov/gl/uniform.h"

#include "kov/gl/entry_points.h"

namespace Kov {
namespace GL {

void Uniform1i::apply(int location) const
{
	glUniform1iARB(location, value);
}

void Uniform1f::apply(int location) const
{
	glUniform1fARB(location, value);
}

void Uniform2f::apply(int location) const
{
	glUniform2fvARB(location, 1, value);
}

void Uniform3f::apply(int location) const
{
	glUniform3fvARB(location, 1, value);
}

void Uniform4f::apply(int location) const
{
	glUniform4fvARB(location, 1, value);
}

} // namespace GL
} // namespace Kov

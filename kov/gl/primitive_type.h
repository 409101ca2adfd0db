// The OpenGL primitive kinds, with their data-file words.
#ifndef KOV_GL_PRIMITIVE_TYPE_H_
#define KOV_GL_PRIMITIVE_TYPE_H_

#include <istream>

#include <GL/gl.h>

namespace Kov {
namespace GL {

enum PrimitiveType
{
	POINTS = GL_POINTS,
	LINES = GL_LINES,
	LINE_LOOP = GL_LINE_LOOP,
	LINE_STRIP = GL_LINE_STRIP,
	TRIANGLES = GL_TRIANGLES,
	TRIANGLE_STRIP = GL_TRIANGLE_STRIP,
	TRIANGLE_FAN = GL_TRIANGLE_FAN,
	QUADS = GL_QUADS,
	QUAD_STRIP = GL_QUAD_STRIP,
	POLYGON = GL_POLYGON
};

// Reads one word; an unknown one (words are case-sensitive) sets failbit.
std::istream &operator>>(std::istream &, PrimitiveType &);

} // namespace GL
} // namespace Kov

#endif

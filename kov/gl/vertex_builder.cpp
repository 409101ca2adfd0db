/*
 * Stores the current colour, texture coordinate and normal that vertex_ copies into each later
 * vertex.
 */
#include "kov/gl/vertex_builder.h"

namespace Kov {
namespace GL {

// Defaults: opaque white, texcoord (0,0,0,0) and normal along +z.
VertexBuilder::VertexBuilder():
	current_color{ 1, 1, 1, 1 },
	current_texcoord{ 0, 0, 0, 0 },
	current_normal{ 0, 0, 1 }
{ }

void VertexBuilder::color(float r, float g, float b, float a)
{
	current_color[0] = r;
	current_color[1] = g;
	current_color[2] = b;
	current_color[3] = a;
}

void VertexBuilder::normal(float x, float y, float z)
{
	current_normal[0] = x;
	current_normal[1] = y;
	current_normal[2] = z;
}

void VertexBuilder::texcoord(float s, float t, float r, float q)
{
	current_texcoord[0] = s;
	current_texcoord[1] = t;
	current_texcoord[2] = r;
	current_texcoord[3] = q;
}

} // namespace GL
} // namespace Kov

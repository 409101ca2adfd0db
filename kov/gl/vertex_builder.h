// The producer of vertices: holds a current colour, texture coordinate and
// normal that belong to every vertex given after them.
#ifndef KOV_GL_VERTEX_BUILDER_H_
#define KOV_GL_VERTEX_BUILDER_H_

namespace Kov {
namespace GL {

class VertexBuilder
{
protected:
	float current_color[4];
	float current_texcoord[4];
	float current_normal[3];

	VertexBuilder();
public:
	virtual ~VertexBuilder() { }

	void color(float r, float g, float b) { color(r, g, b, 1); }
	void color(float, float, float, float);
	void normal(float, float, float);
	void texcoord(float s) { texcoord(s, 0, 0, 1); }
	void texcoord(float s, float t) { texcoord(s, t, 0, 1); }
	void texcoord(float s, float t, float r) { texcoord(s, t, r, 1); }
	void texcoord(float, float, float, float);
	void vertex(float x, float y) { vertex_(x, y, 0, 1); }
	void vertex(float x, float y, float z) { vertex_(x, y, z, 1); }
	void vertex(float x, float y, float z, float w) { vertex_(x, y, z, w); }

protected:
	virtual void vertex_(float, float, float, float) = 0;
};

} // namespace GL
} // namespace Kov

#endif

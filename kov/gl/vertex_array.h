// Interleaved vertex data of one format in client memory, optionally mirrored
// in a vertex buffer, and the builder that appends vertices to it.
#ifndef KOV_GL_VERTEX_ARRAY_H_
#define KOV_GL_VERTEX_ARRAY_H_

#include <memory>
#include <vector>

#include "kov/datafile/loader.h"
#include "kov/gl/vertex_builder.h"
#include "kov/gl/vertex_format.h"

namespace Kov {
namespace GL {

class VertexArray;
class VertexBufferObject;

// Appends each vertex to an array; its destruction refills the array's buffer.
class VertexArrayBuilder: public VertexBuilder
{
private:
	std::vector<float> &data;
	VertexArray &array;

public:
	explicit VertexArrayBuilder(VertexArray &);
	~VertexArrayBuilder() override;

protected:
	void vertex_(float, float, float, float) override;
};

class VertexArray
{
public:
	class Loader;

private:
	VertexFormat given_format;
	// Reversed, so that walking from the lowest nibble visits the components
	// in memory order.
	std::uint32_t format;
	std::vector<float> data;
	unsigned stride;
	VertexBufferObject *vbuf;
	bool own_vbuf;

	friend class VertexArrayBuilder;

public:
	explicit VertexArray(VertexFormat);
	~VertexArray();
	VertexArray(const VertexArray &) = delete;
	VertexArray &operator=(const VertexArray &) = delete;

	VertexFormat get_format() const { return given_format; }
	unsigned get_stride() const { return stride; }
	// Number of vertices; 0 for NODATA.
	unsigned size() const { return stride ? data.size()/stride : 0; }
	const std::vector<float> &get_data() const { return data; }
	VertexBufferObject *get_vertex_buffer() const { return vbuf; }

	unsigned reset(VertexFormat);
	void clear();
	void reserve(unsigned);
	std::shared_ptr<VertexArrayBuilder> modify();

	void use_vertex_buffer();
	void use_vertex_buffer(VertexBufferObject *);
	void update_data();

	// Points OpenGL's client arrays at the vertices.
	void apply() const;
};

// Appends the vertices of a data-file block; the current colour, texture
// coordinate and normal belong to the vertices that follow them.
class VertexArray::Loader: public DataFile::Loader, public VertexArrayBuilder
{
public:
	explicit Loader(VertexArray &);

private:
	void vertex2(float x, float y) { vertex(x, y); }
	void vertex3(float x, float y, float z) { vertex(x, y, z); }
	void vertex4(float x, float y, float z, float w) { vertex(x, y, z, w); }
	void normal3(float x, float y, float z) { normal(x, y, z); }
	void texcoord1(float s) { texcoord(s); }
	void texcoord2(float s, float t) { texcoord(s, t); }
	void texcoord3(float s, float t, float r) { texcoord(s, t, r); }
	void texcoord4(float s, float t, float r, float q) { texcoord(s, t, r, q); }
	void color3(float r, float g, float b) { color(r, g, b); }
	void color4(float r, float g, float b, float a) { color(r, g, b, a); }
};

} // namespace GL
} // namespace Kov

#endif

// A buffer object on GL_ARRAY_BUFFER, holding the vertices of an array in
// the graphics memory.
#ifndef KOV_GL_VERTEX_BUFFER_OBJECT_H_
#define KOV_GL_VERTEX_BUFFER_OBJECT_H_

namespace Kov {
namespace GL {

class VertexBufferObject
{
private:
	unsigned id;

public:
	// Needs GL_ARB_vertex_buffer_object.
	VertexBufferObject();
	~VertexBufferObject();
	VertexBufferObject(const VertexBufferObject &) = delete;
	VertexBufferObject &operator=(const VertexBufferObject &) = delete;

	unsigned get_id() const { return id; }

	void bind() const;
	static void unbind();
	// Replaces the whole contents; binds the buffer first unless it is bound.
	void data(unsigned size, const void *bytes) const;
};

} // namespace GL
} // namespace Kov

#endif

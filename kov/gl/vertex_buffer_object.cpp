/*
 * Wraps one ARB buffer object used as GL_ARRAY_BUFFER, with a file-wide record of the buffer this
 * class last bound so data can skip a redundant bind.
 */
#include "kov/gl/vertex_buffer_object.h"

#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

namespace {

// Shared by all buffers; null after unbind, so a second unbind sends nothing.
const VertexBufferObject *bound_buffer = nullptr;

} // namespace


VertexBufferObject::VertexBufferObject():
	id(0)
{
	need_extension("GL_ARB_vertex_buffer_object");
	glGenBuffersARB(1, &id);
}

VertexBufferObject::~VertexBufferObject()
{
	glDeleteBuffersARB(1, &id);
}

void VertexBufferObject::bind() const
{
	glBindBufferARB(GL_ARRAY_BUFFER_ARB, id);
	bound_buffer = this;
}

void VertexBufferObject::unbind()
{
	if(bound_buffer)
	{
		glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
		bound_buffer = nullptr;
	}
}

void VertexBufferObject::data(unsigned size, const void *bytes) const
{
	if(bound_buffer!=this)
		bind();
	glBufferDataARB(GL_ARRAY_BUFFER_ARB, size, bytes, GL_STATIC_DRAW_ARB);
}

} // namespace GL
} // namespace Kov

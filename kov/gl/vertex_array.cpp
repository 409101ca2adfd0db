/*
 * Stores vertices as interleaved floats in the order of a reversed format word, walked from its
 * low nibble. VertexArrayBuilder appends each vertex by walking that word with the builder's
 * current attributes, and refreshes the vertex buffer when destroyed. apply walks the same word to
 * point each client array at its offset, in client memory or in the bound buffer, then switches
 * the four client arrays. A buffer the array made is deleted with it; a given one is left to its
 * owner.
 */
#include "kov/gl/vertex_array.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <GL/gl.h>

#include "kov/core/exception.h"
#include "kov/gl/vertex_buffer_object.h"

namespace Kov {
namespace GL {

namespace {

// Reverses the order of the nibbles: 0x123 becomes 0x321.
std::uint32_t reverse_format(std::uint32_t format)
{
	std::uint32_t result = 0;
	for(; format; format >>= 4)
		result = (result<<4)|(format&0xF);
	return result;
}

unsigned char color_byte(float c)
{
	// Clamps to [0,1] and truncates after scaling: 0.5 gives 127, 1.5 gives 255, -0.2 gives 0.
	return static_cast<unsigned char>(std::min(std::max(c, 0.0f), 1.0f)*255);
}

const void *offset_pointer(std::uintptr_t base, unsigned offset)
{
	// offset counts floats; with base 0, for a bound buffer, the result is a byte offset into it,
	// e.g. offset 3 gives 3*sizeof(float).
	return reinterpret_cast<const void *>(base+offset*sizeof(float));
}

} // namespace


VertexArrayBuilder::VertexArrayBuilder(VertexArray &a):
	data(a.data),
	array(a)
{ }

VertexArrayBuilder::~VertexArrayBuilder()
{
	// Uploads everything appended through this builder at once; modify hands it out shared, so
	// this runs when the last holder lets go.
	array.update_data();
}

void VertexArrayBuilder::vertex_(float x, float y, float z, float w)
{
	for(std::uint32_t f = array.format; f; f >>= 4)
	{
		unsigned code = f&0xF;
		unsigned n = get_component_size(code);
		switch(get_component_kind(code))
		{
		case VERTEX_KIND:
			data.push_back(x);
			data.push_back(y);
			if(n>=3)
				data.push_back(z);
			if(n>=4)
				data.push_back(w);
			break;
		case NORMAL_KIND:
			data.insert(data.end(), current_normal, current_normal+3);
			break;
		case TEXCOORD_KIND:
			data.insert(data.end(), current_texcoord, current_texcoord+n);
			break;
		case COLOR_KIND:
			// A size-1 colour packs four clamped bytes into one float slot, matching the
			// unsigned-byte colour pointer that apply sets for it.
			if(n==1)
			{
				unsigned char bytes[4];
				for(unsigned i=0; i<4; ++i)
					bytes[i] = color_byte(current_color[i]);
				float packed;
				std::memcpy(&packed, bytes, sizeof(packed));
				data.push_back(packed);
			}
			else
				data.insert(data.end(), current_color, current_color+n);
			break;
		}
	}
}


VertexArray::VertexArray(VertexFormat f):
	given_format(f),
	format(reverse_format(f)),
	stride(GL::get_stride(f)),
	vbuf(nullptr),
	own_vbuf(false)
{ }

VertexArray::~VertexArray()
{
	if(own_vbuf)
		delete vbuf;
}

unsigned VertexArray::reset(VertexFormat f)
{
	data.clear();
	given_format = f;
	format = reverse_format(f);
	stride = GL::get_stride(f);
	return stride;
}

void VertexArray::clear()
{
	data.clear();
}

void VertexArray::reserve(unsigned n)
{
	// Counts floats: n vertices times the stride; the widening keeps the product from wrapping in
	// unsigned.
	data.reserve(static_cast<std::size_t>(n)*stride);
}

std::shared_ptr<VertexArrayBuilder> VertexArray::modify()
{
	return std::make_shared<VertexArrayBuilder>(*this);
}

void VertexArray::use_vertex_buffer()
{
	if(vbuf && own_vbuf)
		return;

	// Made first, so that a missing extension leaves the array as it was.
	vbuf = new VertexBufferObject;
	own_vbuf = true;
	update_data();
}

void VertexArray::use_vertex_buffer(VertexBufferObject *b)
{
	// Deleting the owned buffer first would leave the array pointing at a
	// deleted one.  A foreign buffer given again is refilled, since another
	// array may share it.
	if(b==vbuf && own_vbuf)
		return;

	if(own_vbuf)
		delete vbuf;
	vbuf = b;
	own_vbuf = false;
	update_data();
}

void VertexArray::update_data()
{
	if(!vbuf)
		return;
	vbuf->data(data.size()*sizeof(float), data.data());
	VertexBufferObject::unbind();
}

void VertexArray::apply() const
{
	if(!format)
		throw InvalidState("Trying to apply a vertex apply of format NODATA");

	std::uintptr_t base;
	if(vbuf)
	{
		vbuf->bind();
		// Pointers are read as offsets into the bound buffer, so they start from 0.
		base = 0;
	}
	else
		base = reinterpret_cast<std::uintptr_t>(data.data());

	GLsizei bytes = stride*sizeof(float);
	unsigned used = 0;
	unsigned offset = 0;
	for(std::uint32_t f = format; f; f >>= 4)
	{
		unsigned code = f&0xF;
		unsigned n = get_component_size(code);
		unsigned kind = get_component_kind(code);
		switch(kind)
		{
		case VERTEX_KIND:
			glVertexPointer(n, GL_FLOAT, bytes, offset_pointer(base, offset));
			break;
		case NORMAL_KIND:
			glNormalPointer(GL_FLOAT, bytes, offset_pointer(base, offset));
			break;
		case TEXCOORD_KIND:
			glTexCoordPointer(n, GL_FLOAT, bytes, offset_pointer(base, offset));
			break;
		case COLOR_KIND:
			if(n==1)
				glColorPointer(4, GL_UNSIGNED_BYTE, bytes, offset_pointer(base, offset));
			else
				glColorPointer(n, GL_FLOAT, bytes, offset_pointer(base, offset));
			break;
		}
		// Bit kind marks the kind as used; the loop below turns client array i on when bit i is
		// set.
		used |= 1<<kind;
		// offset counts floats, so a packed colour advances by one.
		offset += n;
	}

	static const GLenum client_arrays[4] = { GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY };
	// Set every time rather than remembered: a record kept here would
	// outlive the context it described, and a context made later starts
	// with every array off.
	for(unsigned i=0; i<4; ++i)
	{
		if(used&(1<<i))
			glEnableClientState(client_arrays[i]);
		else
			glDisableClientState(client_arrays[i]);
	}

	// The pointers have captured the buffer; unbinding keeps later client-memory pointers from
	// being read as offsets into it.
	if(vbuf)
		VertexBufferObject::unbind();
}



VertexArray::Loader::Loader(VertexArray &a):
	VertexArrayBuilder(a)
{
	add("vertex2", &Loader::vertex2);
	add("vertex3", &Loader::vertex3);
	add("vertex4", &Loader::vertex4);
	add("normal3", &Loader::normal3);
	add("texcoord1", &Loader::texcoord1);
	add("texcoord2", &Loader::texcoord2);
	add("texcoord3", &Loader::texcoord3);
	add("texcoord4", &Loader::texcoord4);
	add("color3", &Loader::color3);
	add("color4", &Loader::color4);
}

} // namespace GL
} // namespace Kov

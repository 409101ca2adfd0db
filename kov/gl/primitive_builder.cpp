/*
 * Guards the begin, vertex or element, end sequence of a primitive batch and hands each vertex to
 * the subclass as an element. begin opens a builder on the array and calls begin_; each vertex_
 * writes the current color, texture coordinate and normal before the position, then passes the new
 * vertex's index to element_; end drops the builder and calls end_.
 */
#include "kov/gl/primitive_builder.h"

#include "kov/core/exception.h"
#include "kov/gl/vertex_array.h"

namespace Kov {
namespace GL {

PrimitiveBuilder::PrimitiveBuilder(VertexArray &a):
	array(a),
	type(POINTS),
	in_batch(false)
{ }

PrimitiveBuilder::~PrimitiveBuilder()
{ }

void PrimitiveBuilder::begin(PrimitiveType t)
{
	if(in_batch)
		throw InvalidState("begin() already called");

	builder = array.modify();
	type = t;
	in_batch = true;
	try
	{
		// If begin_ throws, the batch is undone so begin can be called again.
		begin_();
	}
	catch(...)
	{
		builder.reset();
		in_batch = false;
		throw;
	}
}

void PrimitiveBuilder::end()
{
	if(!in_batch)
		throw InvalidState("end() called without begin()");

	// The builder's destruction refills the array's buffer before end_ runs.
	builder.reset();
	in_batch = false;
	end_();
}

void PrimitiveBuilder::element(unsigned i)
{
	if(!in_batch)
		throw InvalidState("Element specification not between begin() and end()");
	// Only vertices already in the array can be repeated; with 4 vertices, indices 0 to 3 pass.
	if(i>=array.size())
		throw InvalidParameterValue("Element index out of range");
	element_(i);
}

void PrimitiveBuilder::drop_batch()
{
	builder.reset();
	in_batch = false;
}

PrimitiveType PrimitiveBuilder::get_type() const
{
	if(!in_batch)
		throw InvalidState("Not between begin() and end()");
	return type;
}

void PrimitiveBuilder::vertex_(float x, float y, float z, float w)
{
	if(!in_batch)
		throw InvalidState("Vertex not between begin() and end()");

	builder->color(current_color[0], current_color[1], current_color[2], current_color[3]);
	builder->texcoord(current_texcoord[0], current_texcoord[1], current_texcoord[2], current_texcoord[3]);
	builder->normal(current_normal[0], current_normal[1], current_normal[2]);
	builder->vertex(x, y, z, w);

	// A format without components stores nothing, so there is no new element.
	if(unsigned count = array.size())
		element_(count-1);
}

} // namespace GL
} // namespace Kov

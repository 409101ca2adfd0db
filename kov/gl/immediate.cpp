#include "kov/gl/immediate.h"

namespace Kov {
namespace GL {

// The base only keeps the reference until a batch begins, by which time the
// array exists.
Immediate::Immediate(VertexFormat f):
	PrimitiveBuilder(own_array),
	own_array(f)
{ }

void Immediate::end_()
{
	try
	{
		own_array.apply();
		glDrawElements(type, indices.size(), GL_UNSIGNED_INT, indices.data());
	}
	catch(...)
	{
		clear_batch();
		throw;
	}
	clear_batch();
}

void Immediate::clear_batch()
{
	own_array.clear();
	indices.clear();
}

} // namespace GL
} // namespace Kov

/*
 * Collects indices for one glDrawRangeElements call, tracking their lowest and highest values so
 * the call can pass that range.
 */
#include "kov/gl/batch.h"

#include <algorithm>

#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

Batch::Batch(PrimitiveType t):
	type(t),
	min_index(0),
	max_index(0)
{
	// Throws if OpenGL is older than 1.2; the version query behind it also loads
	// glDrawRangeElements.
	need_gl_version(1, 2);
}

void Batch::append(unsigned i)
{
	// The first index sets both bounds; an empty batch keeps 0 and 0 and draws a count of zero.
	if(indices.empty())
		min_index = max_index = i;
	else
	{
		min_index = std::min(min_index, i);
		max_index = std::max(max_index, i);
	}
	indices.push_back(i);
}

void Batch::append(const std::vector<unsigned> &list)
{
	indices.reserve(indices.size()+list.size());
	for(unsigned i: list)
		append(i);
}

void Batch::draw() const
{
	glDrawRangeElements(type, min_index, max_index, indices.size(), GL_UNSIGNED_INT, indices.data());
}



Batch::Loader::Loader(Batch &b):
	batch(b)
{
	add("indices", &Loader::indices);
}

} // namespace GL
} // namespace Kov

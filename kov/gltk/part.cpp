/*
 * A Part keeps one graphic pointer for each of the 16 state values, plus a size, margin and
 * alignment, all set by its Loader from a style's data. render picks the graphic for the widget's
 * state, aligns the part's rectangle inside the widget's and draws it there.
 */
#include "kov/gltk/part.h"

#include <algorithm>

#include "kov/core/exception.h"
#include "kov/gl/matrix.h"
#include "kov/gltk/graphic.h"
#include "kov/gltk/resources.h"

namespace Kov {
namespace GLtk {

namespace {

// What is left of a slice without its shadow; a shadow wider than the slice
// leaves nothing rather than wrapping around.
unsigned visible_size(unsigned slice, unsigned shadow_low, unsigned shadow_high)
{
	// Summed in 64 bits so two large shadows cannot wrap: slice 10 with shadows 3 and 4 leaves 3,
	// with 6 and 6 leaves 0.
	unsigned long long shadow = static_cast<unsigned long long>(shadow_low) + shadow_high;
	return (shadow < slice ? slice - static_cast<unsigned>(shadow) : 0);
}

} // namespace

Part::Part(const std::string &n):
	name(n)
{
	std::fill(graphics, graphics + n_states, nullptr);
}

const Graphic *Part::get_graphic(State state) const
{
	if(state >= n_states)
		throw InvalidParameterValue("Invalid state");
	return graphics[state];
}

void Part::render(const Geometry &parent, State state) const
{
	const Graphic *graphic = get_graphic(state);
	if(!graphic)
		return;

	Geometry rect(0, 0, geom.w, geom.h);
	align.apply(rect, parent, margin);
	// The translation is not undone here.
	GL::translate(static_cast<float>(rect.x), static_cast<float>(rect.y), 0.0f);
	graphic->render(rect.w, rect.h);
}

Part::Loader::Loader(Part &p, Resources &r):
	part(p),
	resources(r)
{
	add("graphic", &Loader::graphic);
	add("align", &Loader::align);
	add("fill", &Loader::fill);
	add("margin", &Loader::margin);
	add("size", &Loader::size);
}

void Part::Loader::finish()
{
	for(const Graphic *g : part.graphics)
		if(g)
		{
			const Geometry &slice = g->get_slice();
			const Sides &shadow = g->get_shadow();
			// finish runs after the statements, so a "size" can only be enlarged by the images,
			// never shrunk.
			part.geom.w = std::max(part.geom.w, visible_size(slice.w, shadow.left, shadow.right));
			part.geom.h = std::max(part.geom.h, visible_size(slice.h, shadow.bottom, shadow.top));
		}
}

void Part::Loader::graphic(State state, const std::string &name)
{
	const Graphic *g = resources.get<Graphic>(name);
	// The graphic goes to every state value holding all the given bits: for state 2, values 2, 3,
	// 6, 7 and so on; a later statement overwrites the overlap.
	for(unsigned c = 0; c < n_states; ++c)
		if((c & state) == state)
			part.graphics[c] = g;
}

void Part::Loader::align(float x, float y)
{
	part.align.align_x = x;
	part.align.align_y = y;
}

void Part::Loader::fill(float x, float y)
{
	part.align.fill_x = x;
	part.align.fill_y = y;
}

void Part::Loader::margin()
{
	Sides::Loader ldr(part.margin);
	load_sub(ldr);
}

void Part::Loader::size(unsigned w, unsigned h)
{
	part.geom.w = w;
	part.geom.h = h;
}

} // namespace GLtk
} // namespace Kov

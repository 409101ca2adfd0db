#include "kov/gltk/alignment.h"

#include <cmath>

#include "kov/gltk/clamped_cast.h"

namespace Kov {
namespace GLtk {

namespace {

// One axis: grow by the fill share of the free space, then shift by the
// align share of what is still free.  Products truncate toward zero.  A
// factor outside 0 to 1, or a rectangle near 2^32 wide, may take the sum past
// what the size or position can hold: it stops at the limit.
void place(int &pos, unsigned &size, long long available, float fill, float align)
{
	if(available <= static_cast<long long>(size))
		return;
	float grow = (available - size) * fill;
	size = clamped_cast<unsigned>(size + std::trunc(static_cast<double>(grow)));
	float shift = (available - size) * align;
	pos = clamped_cast<int>(pos + std::trunc(static_cast<double>(shift)));
}

} // namespace

void Alignment::apply(Geometry &rect, const Geometry &outer) const
{
	place(rect.x, rect.w, outer.w, fill_x, align_x);
	place(rect.y, rect.h, outer.h, fill_y, align_y);
}

void Alignment::apply(Geometry &rect, const Geometry &outer, const Sides &margin) const
{
	rect.x += margin.left;
	rect.y += margin.bottom;
	place(rect.x, rect.w, static_cast<long long>(outer.w) - margin.left - margin.right, fill_x, align_x);
	place(rect.y, rect.h, static_cast<long long>(outer.h) - margin.bottom - margin.top, fill_y, align_y);
}

} // namespace GLtk
} // namespace Kov

#include "kov/gltk/alignment.h"

namespace Kov {
namespace GLtk {

namespace {

// One axis: grow by the fill share of the free space, then shift by the
// align share of what is still free.  Products truncate toward zero.
void place(int &pos, unsigned &size, long long available, float fill, float align)
{
	if(available <= static_cast<long long>(size))
		return;
	size += static_cast<unsigned>((available - size) * fill);
	pos += static_cast<int>((available - size) * align);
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

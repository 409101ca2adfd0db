// Where a smaller rectangle goes inside a larger one and how much of the
// leftover space it takes.
#ifndef KOV_GLTK_ALIGNMENT_H_
#define KOV_GLTK_ALIGNMENT_H_

#include "kov/gltk/geometry.h"
#include "kov/gltk/sides.h"

namespace Kov {
namespace GLtk {

struct Alignment
{
	// 0 leaves the free space right of or above the rectangle, 1 left or below.
	float align_x;
	float align_y;
	// The share of the free space the rectangle grows by.
	float fill_x;
	float fill_y;

	Alignment(): align_x(0), align_y(0), fill_x(1), fill_y(1) { }

	// rect is relative to outer's lower left corner; only outer's size is read.
	void apply(Geometry &rect, const Geometry &outer) const;
	void apply(Geometry &rect, const Geometry &outer, const Sides &margin) const;
};

} // namespace GLtk
} // namespace Kov

#endif

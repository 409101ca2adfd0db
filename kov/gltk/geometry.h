// A widget's rectangle: integer pixels, origin at the lower left, y up.
#ifndef KOV_GLTK_GEOMETRY_H_
#define KOV_GLTK_GEOMETRY_H_

namespace Kov {
namespace GLtk {

struct Geometry
{
	int x;
	int y;
	unsigned w;
	unsigned h;

	Geometry(): x(0), y(0), w(1), h(1) { }
	Geometry(int x_, int y_, unsigned w_, unsigned h_): x(x_), y(y_), w(w_), h(h_) { }

	// The point in the same coordinates as the rectangle.
	bool is_inside(int px, int py) const;
	// The point relative to the rectangle's own lower left corner.
	bool is_inside_relative(int px, int py) const;
};

} // namespace GLtk
} // namespace Kov

#endif

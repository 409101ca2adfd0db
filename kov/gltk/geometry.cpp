#include "kov/gltk/geometry.h"

namespace Kov {
namespace GLtk {

bool Geometry::is_inside(int px, int py) const
{
	// The far edges wrap as 32-bit values, as the coordinates themselves do.
	int right = static_cast<int>(static_cast<unsigned>(x) + w);
	int top = static_cast<int>(static_cast<unsigned>(y) + h);
	return px >= x && px < right && py >= y && py < top;
}

bool Geometry::is_inside_relative(int px, int py) const
{
	return px >= 0 && static_cast<long long>(px) < static_cast<long long>(w) && py >= 0 &&
	       static_cast<long long>(py) < static_cast<long long>(h);
}

} // namespace GLtk
} // namespace Kov

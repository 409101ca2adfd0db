/*
 * Maps the four side keywords to the members of the Sides being loaded.
 */
#include "kov/gltk/sides.h"

namespace Kov {
namespace GLtk {

Sides::Loader::Loader(Sides &s):
	sides(s)
{
	add("top", &Sides::top);
	add("right", &Sides::right);
	add("bottom", &Sides::bottom);
	add("left", &Sides::left);
}

} // namespace GLtk
} // namespace Kov

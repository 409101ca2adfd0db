#include "kov/gltk/indicator.h"

namespace Kov {
namespace GLtk {

Indicator::Indicator(Resources &r):
	Widget(r)
{
	update_style();
}

} // namespace GLtk
} // namespace Kov

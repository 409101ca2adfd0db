// A lamp whose only state is ACTIVE, switched by the program.
#ifndef KOV_GLTK_INDICATOR_H_
#define KOV_GLTK_INDICATOR_H_

#include "kov/gltk/widget.h"

namespace Kov {
namespace GLtk {

class Indicator: public Widget
{
public:
	explicit Indicator(Resources &);

	void set_active(bool a) { set_state_bit(ACTIVE, a); }
	const char *get_class() const override { return "indicator"; }
};

} // namespace GLtk
} // namespace Kov

#endif

// Where the toolkit's widgets lie, for tests that click them or look at what
// they drew.
#ifndef KOV_TESTS_SUPPORT_WIDGET_PLACE_H_
#define KOV_TESTS_SUPPORT_WIDGET_PLACE_H_

#include "kov/gltk/geometry.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/widget.h"

namespace KovTest {

// Where a rectangle of a widget's own coordinates lies in its layout (y up).
inline Kov::GLtk::Geometry in_layout(const Kov::GLtk::Widget &w, Kov::GLtk::Geometry g)
{
	for(const Kov::GLtk::Widget *p = &w; p; p = p->get_parent())
	{
		g.x += p->get_geometry().x;
		g.y += p->get_geometry().y;
	}
	return g;
}

} // namespace KovTest

#endif

// The top panel of a user interface, bound to the window: it turns the
// window's pointer and key signals into toolkit events.
#ifndef KOV_GLTK_ROOT_H_
#define KOV_GLTK_ROOT_H_

#include <sigc++/trackable.h>

#include "kov/gltk/panel.h"

namespace Kov {

class AppWindow;

namespace GLtk {

class Root : public Panel, public sigc::trackable
{
private:
	AppWindow &window;

public:
	Root(Resources &, AppWindow &);

	const char *get_class() const override { return "root"; }

	void button_press_event(int, int, unsigned, unsigned);
	void button_release_event(int, int, unsigned, unsigned);
	void pointer_motion_event(int, int);
	void key_press_event(unsigned, unsigned, unsigned);
	void key_release_event(unsigned, unsigned);

	// Window pixels (top left, y down) to the root's coordinates in place.
	void translate_coords(unsigned &x, unsigned &y) const;

	/* The conversion for a root of w by h inside a window of ww by wh, in
	32-bit unsigned arithmetic; false when the window has no area. */
	static bool convert_point(unsigned &x, unsigned &y, unsigned w, unsigned h, unsigned ww, unsigned wh);

private:
	bool to_root(int &x, int &y) const;
};

} // namespace GLtk
} // namespace Kov

#endif

/*
 * Tracks a left-button press and, on a release inside the widget, flips the value and emits
 * signal_toggled. The value is mirrored in the ACTIVE state bit.
 */
#include "kov/gltk/toggle.h"

#include "kov/gltk/part.h"

namespace Kov {
namespace GLtk {

Toggle::Toggle(Resources &r):
	Widget(r),
	pressed(false),
	value(false)
{
	update_style();
}

void Toggle::set_value(bool v)
{
	value = v;
	set_state_bit(ACTIVE, value);
}

void Toggle::button_press(int, int, unsigned button)
{
	if(button==1)
		pressed = true;
}

void Toggle::button_release(int x, int y, unsigned button)
{
	// A release with no press before it, or of another button, is ignored and leaves pressed as it
	// is.
	if(!pressed || button!=1)
		return;
	// A release outside the widget clears the press without flipping.
	if(geom.is_inside_relative(x, y))
	{
		set_value(!value);
		signal_toggled.emit(value);
	}
	pressed = false;
}

void Toggle::render_special(const Part &part) const
{
	if(part.get_name()=="text")
		render_text(part, text);
}


Toggle::Loader::Loader(Toggle &t):
	Widget::Loader(t)
{
	add("text", &Toggle::text);
	add("value", &Toggle::value);
}

void Toggle::Loader::finish()
{
	// The loader writes value directly, so the ACTIVE bit is set from it here.
	get_object().set_value(get_object().value);
}

} // namespace GLtk
} // namespace Kov

/*
 * Records a left-button press so that a later release inside the button emits signal_clicked; the
 * ACTIVE state bit follows the press for the style.
 */
#include "kov/gltk/button.h"

#include "kov/gltk/part.h"

namespace Kov {
namespace GLtk {

Button::Button(Resources &r, const std::string &t):
	Widget(r),
	text(t),
	pressed(false)
{
	update_style();
}

void Button::button_press(int, int, unsigned button)
{
	if(button!=1)
		return;
	pressed = true;
	set_state_bit(ACTIVE, true);
}

void Button::button_release(int x, int y, unsigned button)
{
	if(!pressed || button!=1)
		return;
	// A release outside still ends the press but emits nothing.
	if(geom.is_inside_relative(x, y))
		signal_clicked.emit();
	pressed = false;
	set_state_bit(ACTIVE, false);
}

void Button::pointer_leave()
{
	Widget::pointer_leave();
	// Only the look is cleared; pressed stays set, so a release inside can still click.
	set_state_bit(ACTIVE, false);
}

void Button::render_special(const Part &part) const
{
	if(part.get_name()=="text")
		render_text(part, text);
}


Button::Loader::Loader(Button &b):
	Widget::Loader(b)
{
	add("text", &Button::text);
}

} // namespace GLtk
} // namespace Kov

#include "kov/gltk/vslider.h"

#include "kov/gltk/part.h"
#include "kov/gltk/style.h"

namespace Kov {
namespace GLtk {

VSlider::VSlider(Resources &r):
	Slider(r),
	slider_size(1)
{
	update_style();
}

void VSlider::button_press(int x, int y, unsigned button)
{
	if(!geom.is_inside_relative(x, y) || !(max>min) || button!=1)
		return;
	int knob = knob_position(geom.h, slider_size);
	// The knob may end beyond any int.
	if(y>=knob && y<static_cast<long long>(knob)+slider_size)
		start_drag(y);
}

void VSlider::button_release(int, int, unsigned button)
{
	if(button==1 && dragging)
		end_drag();
}

void VSlider::pointer_motion(int, int y)
{
	if(dragging)
		drag(y);
}

void VSlider::render_special(const Part &part) const
{
	if(part.get_name()=="slider")
		render_knob(part, false);
}

void VSlider::on_geometry_change()
{
	drag_area_size = geom.h-slider_size;
	// A knob longer than the track wraps around; it leaves nothing to drag.
	if(slider_size>geom.h)
		drag_area_size = 0;
}

void VSlider::on_style_change()
{
	for(const Part &part: style->get_parts())
		if(part.get_name()=="slider")
			slider_size = part.get_geometry().h;
	on_geometry_change();
}

} // namespace GLtk
} // namespace Kov

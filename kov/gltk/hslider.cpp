#include "kov/gltk/hslider.h"

#include "kov/gltk/part.h"
#include "kov/gltk/style.h"

namespace Kov {
namespace GLtk {

HSlider::HSlider(Resources &r):
	Slider(r),
	slider_size(1)
{
	update_style();
}

void HSlider::button_press(int x, int y, unsigned button)
{
	if(!geom.is_inside_relative(x, y) || !(max>min) || button!=1)
		return;
	int knob = knob_position(geom.w, slider_size);
	// The knob may end beyond any int.
	if(x>=knob && x<static_cast<long long>(knob)+slider_size)
		start_drag(x);
}

void HSlider::button_release(int, int, unsigned button)
{
	if(button==1 && dragging)
		end_drag();
}

void HSlider::pointer_motion(int x, int)
{
	if(dragging)
		drag(x);
}

void HSlider::render_special(const Part &part) const
{
	if(part.get_name()=="slider")
		render_knob(part, true);
}

void HSlider::on_geometry_change()
{
	drag_area_size = geom.w-slider_size;
	// A knob longer than the track wraps around; it leaves nothing to drag.
	if(slider_size>geom.w)
		drag_area_size = 0;
}

void HSlider::on_style_change()
{
	for(const Part &part: style->get_parts())
		if(part.get_name()=="slider")
			slider_size = part.get_geometry().w;
	on_geometry_change();
}

} // namespace GLtk
} // namespace Kov

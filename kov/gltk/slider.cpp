#include "kov/gltk/slider.h"

#include <cmath>

#include "kov/gl/matrix.h"
#include "kov/gltk/clamped_cast.h"
#include "kov/gltk/graphic.h"
#include "kov/gltk/part.h"

namespace Kov {
namespace GLtk {

Slider::Slider(Resources &r):
	Widget(r),
	min(0),
	max(1),
	value(0),
	step(0.1),
	dragging(false),
	drag_start_pos(0),
	drag_start_value(0),
	drag_area_size(0)
{ }

void Slider::set_value(double v)
{
	double snapped;
	// NaN, which no range holds, goes to min too.
	if(!(v>=min))
		snapped = min;
	else if(v>max)
		snapped = max;
	else if(step>0 && std::isfinite((v-min)/step))
	{
		// The nearest step counted from min, a half step going up.  The count
		// stays a double, so that a range of more steps than 32 bits hold
		// still snaps next to the value instead of wrapping around.
		double n = std::floor((v-min)/step+0.5);
		snapped = min+step*n;
	}
	else
		// No usable step, or one too small to count in: no snapping.
		snapped = v;

	if(snapped==value)
		return;
	value = snapped;
	signal_value_changed.emit(value);
}

void Slider::set_range(double low, double high)
{
	min = low;
	max = high;
	set_value(value);
}

void Slider::set_step(double s)
{
	step = s;
	set_value(value);
}

void Slider::start_drag(int pos)
{
	drag_start_value = value;
	drag_start_pos = pos;
	dragging = true;
	set_state_bit(ACTIVE, true);
}

void Slider::drag(int pos)
{
	// A knob as long as the track (or longer) leaves nothing to drag over.
	if(max>min && drag_area_size>0)
		set_value(drag_start_value+(pos-drag_start_pos)*(max-min)/drag_area_size);
}

void Slider::end_drag()
{
	dragging = false;
	set_state_bit(ACTIVE, false);
}

int Slider::knob_position(unsigned track, unsigned knob) const
{
	// A loaded value far outside the range puts the knob beyond any int.
	return clamped_cast<int>((static_cast<double>(track)-knob)*(value-min)/(max-min));
}

void Slider::render_knob(const Part &part, bool horizontal) const
{
	Alignment align = part.get_alignment();
	if(max>min)
		(horizontal ? align.align_x : align.align_y) = static_cast<float>((value-min)/(max-min));
	Geometry rect(0, 0, part.get_geometry().w, part.get_geometry().h);
	align.apply(rect, geom, part.get_margin());
	if(const Graphic *graphic = part.get_graphic(state))
	{
		GL::push_matrix();
		GL::translate(static_cast<float>(rect.x), static_cast<float>(rect.y), 0.0f);
		graphic->render(rect.w, rect.h);
		GL::pop_matrix();
	}
}


Slider::Loader::Loader(Slider &s):
	Widget::Loader(s)
{
	add("range", &Slider::min, &Slider::max);
	add("step", &Slider::step);
	add("value", &Slider::value);
}

} // namespace GLtk
} // namespace Kov

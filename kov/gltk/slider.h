// A number in a range, snapped to a step; the common part of the horizontal
// and vertical sliders, which add the knob and dragging it.
#ifndef KOV_GLTK_SLIDER_H_
#define KOV_GLTK_SLIDER_H_

#include <sigc++/signal.h>

#include "kov/gltk/widget.h"

namespace Kov {
namespace GLtk {

class Slider: public Widget
{
public:
	class Loader: public Widget::Loader
	{
	public:
		explicit Loader(Slider &);
		Slider &get_object() const { return static_cast<Slider &>(widget); }
	};

	sigc::signal<void, double> signal_value_changed;

protected:
	double min;
	double max;
	double value;
	double step;
	bool dragging;
	double drag_start_pos;
	double drag_start_value;
	// Pointer travel over the whole range: track length less knob length.
	unsigned drag_area_size;

	explicit Slider(Resources &);

public:
	// Clamps to the range, then snaps to the nearest step from min.
	void set_value(double);
	void set_range(double, double);
	void set_step(double);
	double get_value() const { return value; }
	double get_min() const { return min; }
	double get_max() const { return max; }
	double get_step() const { return step; }

protected:
	void start_drag(int);
	void drag(int);
	void end_drag();
	// Where the knob starts along the track, in pixels.
	int knob_position(unsigned track, unsigned knob) const;
	void render_knob(const Part &, bool horizontal) const;
};

} // namespace GLtk
} // namespace Kov

#endif

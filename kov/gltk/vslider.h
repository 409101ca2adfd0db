// A vertical slider: the knob's length comes from the style's "slider" part
// and the left button drags it.
#ifndef KOV_GLTK_VSLIDER_H_
#define KOV_GLTK_VSLIDER_H_

#include "kov/gltk/slider.h"

namespace Kov {
namespace GLtk {

class VSlider: public Slider
{
private:
	unsigned slider_size;

public:
	explicit VSlider(Resources &);

	void button_press(int, int, unsigned) override;
	void button_release(int, int, unsigned) override;
	void pointer_motion(int, int) override;
	const char *get_class() const override { return "vslider"; }

protected:
	void render_special(const Part &) const override;
	void on_geometry_change() override;
	void on_style_change() override;
};

} // namespace GLtk
} // namespace Kov

#endif

/*
 * Builds a style that starts with the resources' default font and opaque white text. Its loader
 * replaces the font by name, sets an opaque colour, and appends parts in the order they appear in
 * the data.
 */
#include "kov/gltk/style.h"

#include "kov/gl/font.h"
#include "kov/gltk/resources.h"

namespace Kov {
namespace GLtk {

Style::Style(const Resources &resources):
	font(&resources.get_default_font()),
	font_color{1, 1, 1, 1}
{ }

Style::Loader::Loader(Style &s, Resources &r):
	style(s),
	resources(r)
{
	add("font", &Loader::font);
	add("font_color", &Loader::font_color);
	add("part", &Loader::part);
	add("special", &Loader::special);
}

void Style::Loader::font(const std::string &name)
{
	style.font = resources.get<GL::Font>(name);
}

void Style::Loader::font_color(float r, float g, float b)
{
	style.font_color[0] = r;
	style.font_color[1] = g;
	style.font_color[2] = b;
	// The keyword takes three values, so alpha is always 1.
	style.font_color[3] = 1;
}

void Style::Loader::part()
{
	// A plain part has an empty name, which Widget::render draws itself. A named part goes to the
	// widget's render_special.
	load_part(std::string());
}

void Style::Loader::special(const std::string &name)
{
	load_part(name);
}

void Style::Loader::load_part(const std::string &name)
{
	Part p(name);
	Part::Loader ldr(p, resources);
	load_sub(ldr);
	// The part is added only after its block has loaded, so parts keep data-file order.
	style.parts.push_back(p);
}

} // namespace GLtk
} // namespace Kov

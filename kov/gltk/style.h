// The look of one kind of widget: the font and colour of its texts and its
// parts, drawn in order.
#ifndef KOV_GLTK_STYLE_H_
#define KOV_GLTK_STYLE_H_

#include <list>
#include <string>

#include "kov/datafile/loader.h"
#include "kov/gltk/part.h"

namespace Kov {

namespace GL {
class Font;
}

namespace GLtk {

class Resources;

class Style
{
public:
	class Loader : public DataFile::Loader
	{
	private:
		Style &style;
		Resources &resources;

	public:
		Loader(Style &, Resources &);
		Style &get_object() const { return style; }
		Resources &get_collection() const { return resources; }

	private:
		void font(const std::string &);
		void font_color(float, float, float);
		void part();
		void special(const std::string &);
		void load_part(const std::string &);
	};

private:
	const GL::Font *font;
	float font_color[4];
	std::list<Part> parts;

public:
	// Takes the resources' default font; "No default font" without one.
	explicit Style(const Resources &);

	const GL::Font &get_font() const { return *font; }
	const float *get_font_color() const { return font_color; }
	const std::list<Part> &get_parts() const { return parts; }
};

} // namespace GLtk
} // namespace Kov

#endif

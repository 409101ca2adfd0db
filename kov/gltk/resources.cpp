/*
 * A collection of graphics, textures, fonts and styles; fonts and textures named by file are
 * loaded by the creators from under path, while the Loader reads fonts and styles defined inline.
 * The first font added becomes the default unless a "default_font" statement names another.
 */
#include "kov/gltk/resources.h"

#include <memory>

#include "kov/datafile/load_from_file.h"
#include "kov/gl/font.h"
#include "kov/gl/texture_2d.h"
#include "kov/gltk/graphic.h"
#include "kov/gltk/style.h"

namespace Kov {
namespace GLtk {

Resources::Resources():
	path("."),
	default_font(nullptr)
{
	add_keyword<Graphic, Graphic, true>("graphic");
	add_keyword<GL::Texture2D>("texture");
	add_creator(&Resources::create_font);
	add_creator(&Resources::create_texture);
}

void Resources::set_path(const FS::Path &p)
{
	// Only files created after this are read from the new path.
	path = p;
}

const GL::Font &Resources::get_default_font() const
{
	if(!default_font)
		throw InvalidState("No default font");
	return *default_font;
}

GL::Font *Resources::create_font(const std::string &name)
{
	std::unique_ptr<GL::Font> font(new GL::Font);
	DataFile::Collection &coll = *this;
	DataFile::load_from_file(*font, (path / name).str(), coll);
	font_added(*font);
	return font.release();
}

GL::Texture2D *Resources::create_texture(const std::string &name)
{
	std::unique_ptr<GL::Texture2D> tex(new GL::Texture2D);
	tex->load_image((path / name).str());
	tex->parameter(GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	return tex.release();
}

void Resources::font_added(GL::Font &font)
{
	if(!default_font)
		default_font = &font;
}

Resources::Loader::Loader(Resources &r):
	DataFile::Collection::Loader(r),
	res(r)
{
	add("default_font", &Loader::default_font);
	add("font", &Loader::font);
	add("style", &Loader::style);
}

void Resources::Loader::default_font(const std::string &name)
{
	// Overrides whichever font was made default first.
	res.default_font = res.get<GL::Font>(name);
}

void Resources::Loader::font(const std::string &name)
{
	std::unique_ptr<GL::Font> fnt(new GL::Font);
	{
		DataFile::Collection &coll = res;
		GL::Font::Loader ldr(*fnt, coll);
		load_sub(ldr);
	}
	// Added while still held, so a throwing add leaves the font deleted; the pointer is released
	// only after add returns.
	res.add<GL::Font>(name, fnt.get());
	res.font_added(*fnt.release());
}

void Resources::Loader::style(const std::string &name)
{
	std::unique_ptr<Style> stl(new Style(res));
	{
		Style::Loader ldr(*stl, res);
		load_sub(ldr);
	}
	// Same order as for fonts: released only once add has returned.
	res.add<Style>(name, stl.get());
	stl.release();
}

} // namespace GLtk
} // namespace Kov

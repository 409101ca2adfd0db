/*
 * Fills a Font from data-file statements or direct calls and turns text into textured quads. The
 * loader maps keywords onto the font's scalars and texture, and a glyph keyword reads its
 * sub-block into a temporary Glyph before adding it. For drawing, each character is decoded,
 * looked up in the glyph map and skipped if absent, while a pen moves along x by each glyph's
 * advance. draw_string builds through an Immediate, which draws the quads when the batch ends.
 */
#include "kov/gl/font.h"

#include "kov/codecs/utf8.h"
#include "kov/core/exception.h"
#include "kov/datafile/collection.h"
#include "kov/gl/immediate.h"
#include "kov/gl/texture_2d.h"

namespace Kov {
namespace GL {

Font::Glyph::Loader::Loader(Glyph &g):
	glyph(g)
{
	// texcoords sets four members from one statement, so it goes through a method instead of
	// member pointers.
	add("texcoords", &Loader::texcoords);
	add("size", &Glyph::w, &Glyph::h);
	add("offset", &Glyph::off_x, &Glyph::off_y);
	add("advance", &Glyph::advance);
}

void Font::Glyph::Loader::texcoords(float x1, float y1, float x2, float y2)
{
	glyph.x1 = x1;
	glyph.y1 = y1;
	glyph.x2 = x2;
	glyph.y2 = y2;
}


Font::Loader::Loader(Font &f):
	font(f),
	coll(nullptr)
{
	init();
}

Font::Loader::Loader(Font &f, DataFile::Collection &c):
	font(f),
	coll(&c)
{
	init();
}

void Font::Loader::init()
{
	add("default_size", &Font::default_size);
	add("ascent", &Font::ascent);
	add("descent", &Font::descent);
	add("texture", &Font::tex);
	add("glyph", &Loader::glyph);
}

DataFile::Collection &Font::Loader::get_collection() const
{
	if(!coll)
		throw InvalidState("No collection");
	return *coll;
}

void Font::Loader::glyph(unsigned code)
{
	Glyph g;
	g.code = code;
	Glyph::Loader ldr(g);
	load_sub(ldr);
	// Added only after the whole sub-block is read; a code that already has a glyph keeps its
	// first one, so a repeated glyph statement changes nothing.
	font.add_glyph(g);
}


Font::Font():
	tex(nullptr),
	default_size(1),
	ascent(1),
	descent(0)
{ }

const Texture2D &Font::get_texture() const
{
	if(!tex)
		throw InvalidState("No texture");
	return *tex;
}

void Font::add_glyph(unsigned code, float x1, float y1, float x2, float y2, float w, float h, float off_x, float off_y,
	float advance)
{
	Glyph g;
	g.code = code;
	g.x1 = x1;
	g.y1 = y1;
	g.x2 = x2;
	g.y2 = y2;
	g.w = w;
	g.h = h;
	g.off_x = off_x;
	g.off_y = off_y;
	g.advance = advance;
	add_glyph(g);
}

float Font::get_glyph_advance(unsigned code) const
{
	auto i = glyphs.find(code);
	return (i!=glyphs.end() ? i->second.advance : 0);
}

template<typename F>
void Font::for_each_glyph(const std::string &text, Codecs::Codec::Decoder &dec, F func) const
{
	for(std::string::const_iterator i=text.begin(); i!=text.end(); )
	{
		// decode_char moves i past the character it reads, and that is what advances the loop.
		auto g = glyphs.find(static_cast<unsigned>(dec.decode_char(text, i)));
		if(g!=glyphs.end())
			func(g->second);
	}
}

float Font::get_string_width(const std::string &text, Codecs::Codec::Decoder &dec) const
{
	float width = 0;
	for_each_glyph(text, dec, [&width](const Glyph &g){ width += g.advance; });
	return width;
}

void Font::build_string(const std::string &text, Codecs::Codec::Decoder &dec, PrimitiveBuilder &bld) const
{
	// Bound before begin because the texcoords refer to this texture; a font without a texture
	// throws here before any vertex is emitted.
	get_texture().bind();
	bld.begin(QUADS);
	float x = 0;
	for_each_glyph(text, dec, [&x, &bld](const Glyph &g)
	{
		// Example: pen at 10, off_x 1 and w 8 give a quad from x 11 to 19; the next glyph starts
		// at 10 plus this glyph's advance.
		float left = x+g.off_x;
		bld.texcoord(g.x1, g.y1);
		bld.vertex(left, g.off_y);
		bld.texcoord(g.x2, g.y1);
		bld.vertex(left+g.w, g.off_y);
		bld.texcoord(g.x2, g.y2);
		bld.vertex(left+g.w, g.off_y+g.h);
		bld.texcoord(g.x1, g.y2);
		bld.vertex(left, g.off_y+g.h);
		x += g.advance;
	});
	bld.end();
}

void Font::draw_string(const std::string &text, Codecs::Codec::Decoder &dec) const
{
	Immediate imm(TEXCOORD2_VERTEX2);
	build_string(text, dec, imm);
}

void Font::draw_string(const std::string &text) const
{
	Codecs::Utf8::Decoder dec;
	draw_string(text, dec);
}

} // namespace GL
} // namespace Kov

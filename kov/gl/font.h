// A bitmap font: one texture holding every character image and, for each
// character code, where its glyph lies in the texture and how it is placed.
#ifndef KOV_GL_FONT_H_
#define KOV_GL_FONT_H_

#include <map>
#include <string>

#include "kov/codecs/codec.h"
#include "kov/datafile/loader.h"

namespace Kov {

namespace DataFile {
class Collection;
}

namespace GL {

class PrimitiveBuilder;
class Texture2D;

class Font
{
public:
	class Loader;

	struct Glyph
	{
		class Loader: public DataFile::Loader
		{
		private:
			Glyph &glyph;

		public:
			explicit Loader(Glyph &);
			Glyph &get_object() const { return glyph; }

		private:
			void texcoords(float, float, float, float);
		};

		unsigned code;
		// (x1, y1) at the quad's lower-left corner, (x2, y2) at its upper right.
		float x1, y1, x2, y2;
		float w, h;
		// The lower-left corner relative to the pen.
		float off_x, off_y;
		float advance;

		Glyph(): code(0), x1(0), y1(0), x2(0), y2(0), w(0), h(0), off_x(0), off_y(0), advance(0) { }
	};

private:
	const Texture2D *tex;
	float default_size;
	float ascent;
	float descent;
	std::map<unsigned, Glyph> glyphs;

public:
	Font();

	void set_texture(const Texture2D &t) { tex = &t; }
	const Texture2D &get_texture() const;
	float get_default_size() const { return default_size; }
	float get_ascent() const { return ascent; }
	float get_descent() const { return descent; }

	// A code that already has a glyph keeps it.
	void add_glyph(unsigned code, float x1, float y1, float x2, float y2, float w, float h, float off_x, float off_y,
		float advance);
	void add_glyph(const Glyph &g) { glyphs.insert(std::make_pair(g.code, g)); }
	float get_glyph_advance(unsigned) const;

	// Characters without a glyph take no room.
	float get_string_width(const std::string &, Codecs::Codec::Decoder &) const;
	// Emits one textured quad per glyph, in font units, with the pen at 0, 0.
	void build_string(const std::string &, Codecs::Codec::Decoder &, PrimitiveBuilder &) const;
	void draw_string(const std::string &, Codecs::Codec::Decoder &) const;
	// The text in UTF-8; invalid text throws.
	void draw_string(const std::string &) const;

private:
	template<typename F>
	void for_each_glyph(const std::string &, Codecs::Codec::Decoder &, F) const;
};

class Font::Loader: public DataFile::Loader
{
private:
	Font &font;
	DataFile::Collection *coll;

public:
	explicit Loader(Font &);
	Loader(Font &, DataFile::Collection &);

	Font &get_object() const { return font; }
	// Throws InvalidState "No collection" for a loader made without one.
	DataFile::Collection &get_collection() const;

private:
	void init();
	void glyph(unsigned);
};

} // namespace GL
} // namespace Kov

#endif

/*
 * Tests Font on glyph metrics, string widths from decoded codes, quads built into a Mesh, drawing
 * in the test window, and loading from a text data file. As these tests use it, add_glyph takes
 * the code, four texture coordinates, width and height, x and y offset, and advance. Only the
 * first glyph of a code is kept, and codes without a glyph add nothing.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/codecs/utf8.h"
#include "kov/datafile/collection.h"
#include "kov/gl/font.h"
#include "kov/gl/matrix.h"
#include "kov/gl/mesh.h"
#include "kov/gl/mesh_builder.h"
#include "kov/gl/texture_2d.h"

using namespace Kov::GL;

namespace {

// A texture of two texels, red on the left and green on the right.
struct RedGreenTexture: Texture2D
{
	RedGreenTexture()
	{
		storage(RGB, 2, 1, 0);
		raw_image(std::string("\xff\x00\x00\x00\xff\x00", 6));
		// Nearest filtering keeps each texel unblended, so pixels read back match it exactly.
		parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		parameter(GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	}
};

} // namespace


TEST(FontTest, DefaultsAndWidths)
{
	Font font;
	EXPECT_EQ(font.get_default_size(), 1.0f);
	EXPECT_EQ(font.get_ascent(), 1.0f);
	EXPECT_EQ(font.get_descent(), 0.0f);
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ font.get_texture(); }), "No texture");

	font.add_glyph('a', 0, 0, 1, 1, 1, 1, 0, 0, 0.5f);
	font.add_glyph(0xE9, 0, 0, 1, 1, 1, 1, 0, 0, 0.25f);
	// A second glyph of a code is dropped.
	font.add_glyph('a', 0, 0, 1, 1, 1, 1, 0, 0, 9);
	Kov::Codecs::Utf8::Decoder dec;
	EXPECT_EQ(font.get_string_width("", dec), 0.0f);
	EXPECT_EQ(font.get_string_width("xyz", dec), 0.0f);
	// Advances add up to 0.5 for 'a', 0.25 for the two-byte code, 0 for 'q' and 0.5 again, 1.25 in
	// all; the later 'a' glyph with advance 9 never counts.
	EXPECT_EQ(font.get_string_width("a\xc3\xa9q" "a", dec), 1.25f);
	EXPECT_EQ(font.get_glyph_advance('a'), 0.5f);
	EXPECT_EQ(font.get_glyph_advance('q'), 0.0f);
}

TEST(FontTest, BuildsOneQuadPerGlyph)
{
	RedGreenTexture tex;
	Font font;
	font.set_texture(tex);
	font.add_glyph('a', 0, 0, 1, 1, 1, 1, 0, 0, 0.6f);
	font.add_glyph('b', 0, 0, 0.5f, 0.5f, 1, 1, 0, -0.25f, 0.8f);

	Mesh mesh(TEXCOORD2_VERTEX2);
	MeshBuilder bld(mesh);
	Kov::Codecs::Utf8::Decoder dec;
	font.build_string("a?b", dec, bld);

	const std::vector<float> &d = mesh.get_vertices().get_data();
	// '?' has no glyph, so there are two quads: 2 × 4 vertices × 4 floats = 32. Each vertex is a
	// texture coordinate then a position. The 'b' quad starts at x 0.6, the advance of 'a', is
	// lowered by its -0.25 offset and spans its size of 1.
	ASSERT_EQ(d.size(), 32u);
	EXPECT_EQ(std::vector<float>(d.begin()+16, d.end()), (std::vector<float>{
		0, 0, 0.6f, -0.25f,
		0.5f, 0, 1.6f, -0.25f,
		0.5f, 0.5f, 1.6f, 0.75f,
		0, 0.5f, 0.6f, 0.75f }));
	ASSERT_EQ(mesh.get_batches().size(), 1u);
	EXPECT_EQ(mesh.get_batches().front().get_type(), QUADS);
}

TEST(FontTest, DrawStringPutsTheTexelsOnScreen)
{
	KovTest::reset_view();
	RedGreenTexture tex;
	Font font;
	font.set_texture(tex);
	font.add_glyph('R', 0, 0, 0.5f, 1, 16, 16, 0, 0, 16);
	font.add_glyph('G', 0.5f, 0, 1, 1, 16, 16, 0, 0, 16);
	// Shifted by 8, the 16-unit 'R' covers x 8..24 and 'G' covers 24..40, both at y 8..24; this
	// places the four sampled pixels.
	translate(8, 8, 0);
	font.draw_string("RG");
	Texture::unbind();

	EXPECT_EQ(KovTest::read_pixel(16, 16), (KovTest::Pixel{ 255, 0, 0, 255 }));
	EXPECT_EQ(KovTest::read_pixel(32, 16), (KovTest::Pixel{ 0, 255, 0, 255 }));
	EXPECT_EQ(KovTest::read_pixel(50, 16), KovTest::black);
	EXPECT_EQ(KovTest::read_pixel(16, 40), KovTest::black);

	// The second byte is one the decoder rejects.
	EXPECT_THROW(font.draw_string("R\xff"), Kov::Codecs::CodecError);
	Texture::unbind();
}

TEST(FontTest, DrawingWithoutTextureFails)
{
	Font font;
	Kov::Codecs::Utf8::Decoder dec;
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ font.draw_string("a", dec); }), "No texture");
}

TEST(FontLoaderTest, FontBlockWithGlyphs)
{
	Kov::DataFile::Collection coll;
	RedGreenTexture *tex = new RedGreenTexture;
	coll.add<Texture2D>("font.png", tex);
	Font font;
	KovTest::load_text(font,
		"texture \"font.png\";\n"
		"default_size 12;\n"
		"ascent 0.75;\n"
		"descent 0.25;\n"
		"glyph 82 { texcoords 0 0 0.5 1; size 16 16; offset 0 0; advance 16; };\n"
		"glyph 71 { texcoords 0.5 0 1 1; size 16 16; advance 20; };\n"
		"glyph 71 { advance 99; };\n"
		"glyph 32 { advance 5; };\n", coll);
	EXPECT_EQ(&font.get_texture(), tex);
	EXPECT_EQ(font.get_default_size(), 12.0f);
	EXPECT_EQ(font.get_ascent(), 0.75f);
	EXPECT_EQ(font.get_descent(), 0.25f);
	Kov::Codecs::Utf8::Decoder dec;
	// 16 for 'R', 20 for 'G' because the second glyph 71 block is ignored, 5 for the space and 16
	// again: 57.
	EXPECT_EQ(font.get_string_width("RG R", dec), 57.0f);

	KovTest::reset_view();
	translate(8, 8, 0);
	font.draw_string("RG");
	Texture::unbind();
	EXPECT_EQ(KovTest::read_pixel(16, 16), (KovTest::Pixel{ 255, 0, 0, 255 }));
	EXPECT_EQ(KovTest::read_pixel(32, 16), (KovTest::Pixel{ 0, 255, 0, 255 }));
}

TEST(FontLoaderTest, GlyphFieldsNotGivenAreZeroAndTextureNeedsCollection)
{
	Font font;
	KovTest::load_text(font, "glyph 65 { advance 2; };");
	Kov::Codecs::Utf8::Decoder dec;
	EXPECT_EQ(font.get_string_width("A", dec), 2.0f);

	Mesh mesh(TEXCOORD2_VERTEX2);
	RedGreenTexture tex;
	font.set_texture(tex);
	MeshBuilder bld(mesh);
	font.build_string("A", dec, bld);
	// Four vertices of four floats, all zero, since the glyph gave only an advance.
	EXPECT_EQ(mesh.get_vertices().get_data(), std::vector<float>(16, 0.0f));

	// A texture name needs a Collection to be looked up in; the message carries the file name and
	// line.
	EXPECT_EQ(KovTest::error_of<Kov::Exception>([&]{ KovTest::load_text(font, "texture \"x\";"); }),
		"test.data:1:\nNo collection");
}

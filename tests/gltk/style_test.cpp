/*
 * Tests how styles are built from resource text: which graphic a part shows in each widget state,
 * how a part's size grows to fit its image, where a part lands on screen, font colour and part
 * order, how the default font is chosen and loaded, and how duplicate names are refused.
 * PartFixture sets up a resource set with two textures, a font and four graphics. Its part() wraps
 * a part body in a style of its own and returns that style's first part. Tests that read pixels
 * reset the view before they render.
 */
#include <gtest/gtest.h>

#include "kov/gl/font.h"
#include "kov/gl/texture_2d.h"
#include "kov/gltk/graphic.h"
#include "kov/gltk/part.h"
#include "kov/gltk/resources.h"
#include "kov/gltk/style.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/test_images.h"

using namespace Kov;
using namespace Kov::GLtk;
using KovTest::error_of;
using KovTest::load_resources;

namespace {

// Graphics "a" (20 by 10, shadow 2 right and bottom), "b" (16 by 16),
// "wide_shadow" (shadows wider than its 4 by 6 slice) and "red" (one red
// texel) on textures made here.
struct PartFixture
{
	Resources res;

	PartFixture()
	{
		KovTest::reset_view();
		// No pixel data is uploaded here; graphics "a", "b" and "wide_shadow" slice this texture
		// only for their sizes, and no test reads its colours.
		GL::Texture2D *tex = new GL::Texture2D;
		tex->storage(GL::RGBA, 32, 32, 0);
		res.add<GL::Texture2D>("tex", tex);
		GL::Texture2D *red = new GL::Texture2D;
		red->storage(GL::RGB, 1, 1, 0);
		// The length 3 keeps the two zero bytes, which a string built from a plain C string would
		// cut off at the first one; three bytes match the single RGB texel.
		red->raw_image(std::string("\xff\x00\x00", 3));
		res.add<GL::Texture2D>("red.tex", red);
		// Font "f" is loaded first so that it becomes the default font, which every style needs
		// (see DefaultFont).
		load_resources(res, R"(
			font "f" { };
			graphic "a" { texture "tex"; slice 0 0 20 10; shadow { right 2; bottom 2; }; };
			graphic "b" { texture "tex"; slice 0 0 16 16; };
			graphic "wide_shadow" { texture "tex"; slice 0 0 4 6; shadow { left 10; top 4294967295; bottom 4294967295; }; };
			graphic "red" { texture "red.tex"; };
		)");
	}

	// Each call names its style "s1", "s2" and so on, because loading a name twice throws a
	// duplicate-key error. The returned reference points into a style that res holds, so it stays
	// usable while the fixture lives.
	const Part &part(const std::string &body)
	{
		load_resources(res, "style \"s" + std::to_string(++count) + "\" { part { " + body + " }; };");
		return res.get<Style>("s" + std::to_string(count))->get_parts().front();
	}

	unsigned count = 0;
};

} // namespace

TEST(StyleTest, GraphicsByState)
{
	PartFixture f;
	const Graphic *a = f.res.get<Graphic>("a");
	const Graphic *b = f.res.get<Graphic>("b");

	// Later lines overwrite earlier ones for the states they match: NORMAL matches all 16, then
	// HOVER takes those with bit 1 set, so state 3 gets "b" and state 2 gets "a".
	const Part &general_first = f.part("graphic NORMAL \"a\"; graphic HOVER \"b\";");
	for(unsigned s = 0; s < 16; ++s)
		EXPECT_EQ(general_first.get_graphic(State(s)), (s & 1 ? b : a)) << s;

	// With the order reversed, NORMAL comes last and overwrites the HOVER entries, so every state
	// gets "a".
	const Part &special_first = f.part("graphic HOVER \"b\"; graphic NORMAL \"a\";");
	for(unsigned s = 0; s < 16; ++s)
		EXPECT_EQ(special_first.get_graphic(State(s)), a) << s;

	// A combined name matches that one state only: state 15 gets "b" and state 14 has no graphic
	// at all.
	const Part &exact = f.part("graphic HOVER_ACTIVE_FOCUS_DISABLED \"b\";");
	EXPECT_EQ(exact.get_graphic(State(15)), b);
	EXPECT_EQ(exact.get_graphic(State(14)), nullptr);
	EXPECT_EQ(error_of<InvalidParameterValue>([&] { exact.get_graphic(State(16)); }), "Invalid state");

	// State names are upper case only. Style, part and graphic each add their own location line,
	// hence three.
	EXPECT_EQ(error_of<Exception>([&] { f.part("graphic hover \"b\";"); }),
	          "test.data:1:\ntest.data:1:\ntest.data:1:\nInvalid value");
	EXPECT_EQ(error_of<KeyError>([&] { f.part("graphic NORMAL \"nothing\";"); }),
	          "test.data:1:\ntest.data:1:\ntest.data:1:\nItem not found in collection (nothing)");
}

TEST(StyleTest, PartSizeNeverBelowItsImages)
{
	PartFixture f;
	// A size of 5 5 is raised to the image minus its shadow: 20 - 2 = 18 wide and 10 - 2 = 8 high.
	const Part &shadowed = f.part("size 5 5; graphic NORMAL \"a\";");
	EXPECT_EQ(shadowed.get_geometry().w, 18u);
	EXPECT_EQ(shadowed.get_geometry().h, 8u);

	// A shadow wider than the slice leaves no image, not a wrapped width.
	const Part &all_shadow = f.part("size 3 2; graphic NORMAL \"wide_shadow\";");
	EXPECT_EQ(all_shadow.get_geometry().w, 3u);
	EXPECT_EQ(all_shadow.get_geometry().h, 2u);

	// A size larger than the image is kept as given, even when it is written after the graphic.
	const Part &large = f.part("graphic NORMAL \"b\"; size 100 40;");
	EXPECT_EQ(large.get_geometry().w, 100u);
	EXPECT_EQ(large.get_geometry().h, 40u);

	const Part &plain = f.part("");
	EXPECT_EQ(plain.get_geometry().w, 1u);
	EXPECT_EQ(plain.get_alignment().fill_x, 1.0f);
	EXPECT_EQ(plain.get_alignment().align_x, 0.0f);
}

TEST(StyleTest, PartPlacementOnScreen)
{
	PartFixture f;
	// A plain part covers the whole widget.
	f.part("graphic NORMAL \"red\";").render(Geometry(0, 0, 30, 20), NORMAL);
	EXPECT_EQ(KovTest::read_pixel(0, 0), (KovTest::Pixel{255, 0, 0, 255}));
	EXPECT_EQ(KovTest::read_pixel(29, 19), (KovTest::Pixel{255, 0, 0, 255}));
	EXPECT_EQ(KovTest::read_pixel(30, 19), KovTest::black);

	// 10 by 10, fill 0, centred in 30 by 20: at (10, 5).
	KovTest::reset_view();
	// The part covers x 10 to 19 and y 5 to 14, so (20, 14) and (15, 15) lie one pixel outside it.
	// It is rendered in HOVER, which the NORMAL graphic also matches.
	const Part &centred = f.part("graphic NORMAL \"red\"; size 10 10; fill 0 0; align 0.5 0.5;");
	centred.render(Geometry(0, 0, 30, 20), HOVER);
	GL::Texture::unbind();
	EXPECT_EQ(KovTest::read_pixel(9, 10), KovTest::black);
	EXPECT_EQ(KovTest::read_pixel(10, 5), (KovTest::Pixel{255, 0, 0, 255}));
	EXPECT_EQ(KovTest::read_pixel(19, 14), (KovTest::Pixel{255, 0, 0, 255}));
	EXPECT_EQ(KovTest::read_pixel(20, 14), KovTest::black);
	EXPECT_EQ(KovTest::read_pixel(15, 15), KovTest::black);
}

TEST(StyleTest, FontColourAndPartOrder)
{
	PartFixture f;
	load_resources(f.res, R"(
		style "s" {
			font_color 1 0 0;
			part { graphic NORMAL "a"; };
			special "text" { align 0.5 0.5; };
			part { graphic NORMAL "b"; };
		};
	)");
	const Style *s = f.res.get<Style>("s");
	const float *c = s->get_font_color();
	// Only three components are given; the fourth, alpha, reads as 1.
	EXPECT_EQ(std::vector<float>(c, c + 4), (std::vector<float>{1, 0, 0, 1}));
	std::vector<std::string> names;
	for(const Part &p : s->get_parts())
		names.push_back(p.get_name());
	// Special parts stay among the plain parts in file order, and plain parts have empty names.
	EXPECT_EQ(names, (std::vector<std::string>{"", "text", ""}));
	EXPECT_EQ(s->get_parts().back().get_graphic(NORMAL), f.res.get<Graphic>("b"));
	// The style names no font, so it takes the default, which is the first font loaded.
	EXPECT_EQ(&s->get_font(), f.res.get<GL::Font>("f"));
}

TEST(StyleTest, DefaultFont)
{
	Resources res;
	EXPECT_EQ(error_of<InvalidState>([&] { res.get_default_font(); }), "No default font");
	// Even a style that names a font needs a default one first.
	EXPECT_EQ(error_of<Exception>([&] { load_resources(res, "style \"s\" { font \"f\"; };"); }),
	          "test.data:1:\nNo default font");
	// The style that failed is not stored.
	EXPECT_FALSE(res.contains("s"));

	load_resources(res, "font \"first\" { }; font \"second\" { };");
	EXPECT_EQ(&res.get_default_font(), res.get<GL::Font>("first"));
	load_resources(res, "default_font \"second\"; style \"s\" { };");
	EXPECT_EQ(&res.get_default_font(), res.get<GL::Font>("second"));
	// A style loaded after default_font takes the new default.
	EXPECT_EQ(&res.get<Style>("s")->get_font(), res.get<GL::Font>("second"));
}

TEST(StyleTest, UndeclaredFontComesFromTheSearchFolder)
{
	KovTest::reset_view();
	std::string path = KovTest::write_file("small.font", "default_size 12; texture \"glyphs.png\";");
	std::vector<unsigned char> pixels(4 * 4 * 4, 255);
	KovTest::write_image("glyphs.png", 4, 4, 0x1908, pixels);
	Resources res;
	// The search folder is the written file's path up to its last '/'.
	res.set_path(path.substr(0, path.rfind('/')));
	load_resources(res, "default_font \"small.font\";");
	const GL::Font &font = res.get_default_font();
	// A font file found in the search folder is stored under its file name, and the texture it
	// names is loaded and stored under that name too.
	EXPECT_EQ(&font, res.get<GL::Font>("small.font"));
	EXPECT_EQ(font.get_default_size(), 12.0f);
	EXPECT_EQ(&font.get_texture(), res.get<GL::Texture2D>("glyphs.png"));

	// A missing file stores nothing.
	EXPECT_NE(error_of<Exception>([&] { load_resources(res, "style \"s\" { font \"none.font\"; };"); }), "");
	EXPECT_FALSE(res.contains("none.font"));
	EXPECT_FALSE(res.contains("s"));
}

TEST(StyleTest, DuplicateNames)
{
	Resources res;
	load_resources(res, "font \"f\" { default_size 3; }; style \"s\" { font_color 0 1 0; };");
	EXPECT_EQ(error_of<KeyError>([&] { load_resources(res, "style \"s\" { font_color 1 0 0; };"); }),
	          "test.data:1:\nDuplicate key in collection (s)");
	// The style that was already stored keeps its green colour; the second definition is dropped.
	EXPECT_EQ(res.get<Style>("s")->get_font_color()[0], 0.0f);
	EXPECT_EQ(error_of<KeyError>([&] { load_resources(res, "font \"f\" { default_size 9; };"); }),
	          "test.data:1:\nDuplicate key in collection (f)");
	EXPECT_EQ(res.get<GL::Font>("f")->get_default_size(), 3.0f);
	// Styles, fonts and graphics share one set of names, so a graphic named "s" clashes with the
	// style "s".
	EXPECT_EQ(error_of<KeyError>([&] { load_resources(res, "graphic \"s\" { };"); }),
	          "test.data:1:\nDuplicate key in collection (s)");
}

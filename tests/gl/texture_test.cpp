/*
 * Tests for turning image files and raw bytes into 2D textures, for image decoding, and for how
 * binds keep the engine's per-unit records in step with each GL context. Each drawing test writes
 * a small picture with write_image, loads it into a Texture2D, draws it over the whole view with
 * nearest filtering, and reads back the centre of each texel's block with texel_on_screen to
 * compare with picture. The context tests move between the engine's context and foreign ones:
 * enter_outside makes a foreign one current and tells the engine, and back_to_engine returns. They
 * then query GL itself to see that each unit and target was really set, rather than trusting the
 * records. TextureCalls counts which GL calls a step sends while it lives.
 */
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <IL/il.h>

#include "tests/support/gl_test_context.h"
#include "tests/support/test_images.h"
#include "tests/gl/texture_calls.h"
#include "kov/core/render_context.h"
#include "kov/gl/decoded_image.h"
#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"
#include "kov/gl/image_file_type.h"
#include "kov/gl/immediate.h"
#include "kov/gl/texture_2d.h"
#include "kov/gl/texture_unit_state.h"
#include "kov/gl/volume_texture.h"
#include "kov/window/app_window.h"
#include "kov/window/opengl_context.h"
#include "kov/window/screen_display.h"

using namespace Kov::GL;
using KovTest::Pixel;

namespace {

// A quad over the whole view in white, with texture coordinates 0 to 1.
void fill_view()
{
	KovTest::reset_view();
	Immediate imm(TEXCOORD2_VERTEX2);
	imm.begin(QUADS);
	// Each texture coordinate comes before the vertex it belongs to, and texcoord (0, 0) lands on
	// view point (0, 0), so texel (0, 0) is the first cell read by texel_on_screen.
	imm.texcoord(0, 0);
	imm.vertex(0, 0);
	imm.texcoord(1, 0);
	imm.vertex(KovTest::view_size, 0);
	imm.texcoord(1, 1);
	imm.vertex(KovTest::view_size, KovTest::view_size);
	imm.texcoord(0, 1);
	imm.vertex(0, KovTest::view_size);
	imm.end();
}

// Draws the texture over the whole view, one view cell per texel.
void draw_texture(const Texture2D &tex)
{
	// Nearest filtering gives each view cell exactly one texel's colour with no blending between
	// neighbours, which the exact colour comparisons depend on.
	tex.parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	tex.parameter(GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	fill_view();
	// Leaves nothing bound; BindKeepsTheUnitRecord shows that unbind also turns GL_TEXTURE_2D off,
	// so later untextured draws are not coloured by this texture.
	Texture::unbind();
}

// Made current outside the engine, and the engine told, as whoever calls code
// that does so must.
void enter_outside(KovTest::ForeignContext &foreign)
{
	foreign.make_current();
	// Without this call the engine would go on taking its records as standing for the context it
	// last knew.
	Kov::RenderContext::forget_current();
}

// The way back from a context entered with enter_outside; it serves as both an enter step and a
// back step in the context tests.
void back_to_engine()
{
	KovTest::release_context();
	KovTest::restore_context();
}

// Asks GL, not the engine, which unit is active, so tests can catch a record that disagrees with
// GL; the result is a GL_TEXTUREn value, not an index.
GLint active_unit()
{
	GLint unit = 0;
	glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
	return unit;
}

Pixel texel_on_screen(unsigned x, unsigned y, unsigned w, unsigned h)
{
	// Maps texel (x, y) of a w by h texture to the middle of its block of view cells, using
	// integer division. For a view of 60 cells and w = 3, x = 2 gives 5*60/6 = 50, the middle of
	// the third column, which spans 40 to 60.
	return KovTest::read_pixel((2*x+1)*KovTest::view_size/(2*w), (2*y+1)*KovTest::view_size/(2*h));
}

// Colours of a 3 by 2 picture, bottom row first.
const Pixel picture[6] =
{
	{ 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 },
	{ 255, 255, 0, 255 }, { 0, 255, 255, 255 }, { 255, 255, 255, 255 }
};

// Gives picture as bytes, bottom row first. With reversed set, each pixel is written blue first,
// so red becomes 0, 0, 255. With components set to 4, an opaque alpha byte follows each pixel.
std::vector<unsigned char> picture_bytes(unsigned components, bool reversed)
{
	std::vector<unsigned char> bytes;
	for(const Pixel &p: picture)
	{
		unsigned char rgb[3] = { p.r, p.g, p.b };
		for(unsigned i=0; i<3; ++i)
			bytes.push_back(rgb[reversed ? 2-i : i]);
		if(components==4)
			bytes.push_back(255);
	}
	return bytes;
}

} // namespace


TEST(Texture2DTest, ImageFilesDrawWithTheirOwnColours)
{
	struct Case
	{
		const char *name;
		unsigned format;
		unsigned components;
		bool reversed;
	};
	// The Targa cases are written in blue-first order, to check that the loader undoes the order
	// the file stores.
	const Case cases[] =
	{
		{ "rgb.png", IL_RGB, 3, false },
		{ "rgba.png", IL_RGBA, 4, false },
		{ "bgr.tga", IL_BGR, 3, true },
		{ "bgra.tga", IL_BGRA, 4, true },
		{ "rgb.bmp", IL_RGB, 3, false }
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.name);
		std::string path = KovTest::write_image(c.name, 3, 2, c.format, picture_bytes(c.components, c.reversed));
		Texture2D tex;
		tex.load_image(path);
		EXPECT_EQ(tex.get_width(), 3u);
		EXPECT_EQ(tex.get_height(), 2u);
		GLint internal = 0;
		tex.bind();
		glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
		// GL may report either the unsized or the sized internal format, so any of the four is
		// accepted.
		EXPECT_TRUE(internal==GL_RGB || internal==GL_RGBA || internal==GL_RGB8 || internal==GL_RGBA8) << internal;
		draw_texture(tex);
		// i%3 is the column and i/3 the row, which matches picture's bottom-row-first order.
		for(unsigned i=0; i<6; ++i)
			EXPECT_EQ(texel_on_screen(i%3, i/3, 3, 2), picture[i]) << "texel " << i;
	}
}

TEST(Texture2DTest, ImageDataFromMemory)
{
	std::string path = KovTest::write_image("lump.png", 3, 2, IL_RGB, picture_bytes(3, false));
	Texture2D tex;
	tex.load_image_data(KovTest::read_file(path));
	draw_texture(tex);
	// Opposite corners are checked, so an image flipped on either axis would fail.
	EXPECT_EQ(texel_on_screen(2, 1, 3, 2), picture[5]);
	EXPECT_EQ(texel_on_screen(0, 0, 3, 2), picture[0]);
}

TEST(Texture2DTest, WideAndPaletteImagesBecomeBytes)
{
	// Each channel byte is written twice, giving 16-bit values such as 255*257 = 65535. The high
	// byte equals the low byte, so reducing the value to 8 bits gives back the original byte
	// whichever byte is kept.
	std::vector<unsigned char> wide;
	for(const Pixel &p: picture)
		for(unsigned char c: { p.r, p.g, p.b })
		{
			wide.push_back(c);
			wide.push_back(c);
		}
	std::string paths[2] =
	{
		KovTest::write_image("wide.png", 3, 2, IL_RGB, wide, IL_UNSIGNED_SHORT),
		KovTest::write_image("palette.bmp", 3, 2, IL_COLOUR_INDEX, picture_bytes(3, false))
	};
	for(const std::string &path: paths)
	{
		SCOPED_TRACE(path);
		Texture2D tex;
		tex.load_image(path);
		draw_texture(tex);
		for(unsigned i=0; i<6; ++i)
			EXPECT_EQ(texel_on_screen(i%3, i/3, 3, 2), picture[i]) << "texel " << i;
	}
}

TEST(Texture2DTest, StorageRules)
{
	Texture2D tex;
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ tex.image(0, RGB, GL_UNSIGNED_BYTE, nullptr); }),
		"Texture storage has not been specified");
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ tex.raw_image("abc"); }),
		"Texture storage has not been specified");
	EXPECT_EQ(KovTest::error_of<Kov::InvalidParameterValue>([&]{ tex.storage(RGB, 0, 64, 0); }),
		"Invalid texture dimensions");
	tex.storage(RGB, 2, 2, 0);
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ tex.storage(RGB, 2, 2, 0); }),
		"Texture storage may only be specified once");
	// 2 by 2 RGB needs 2*2*3 = 12 bytes, so 11 is one short. Any 12 bytes are accepted, whatever
	// their values.
	EXPECT_THROW(tex.raw_image(std::string(11, 'x')), IncompatibleData);
	EXPECT_NO_THROW(tex.raw_image(std::string(12, '\x80')));

	std::string path = KovTest::write_image("small.png", 3, 2, IL_RGB, picture_bytes(3, false));
	// The 3 by 2 file does not fit the 2 by 2 storage already set.
	EXPECT_EQ(KovTest::error_of<IncompatibleData>([&]{ tex.load_image(path); }), "Image does not match texture storage");
	EXPECT_EQ(KovTest::error_of<Kov::Exception>([&]{ tex.load_image("/nonexistent/x.png"); }),
		"Error loading image /nonexistent/x.png");
	// A load from memory has no path to name, so its message says lump instead.
	EXPECT_EQ(KovTest::error_of<Kov::Exception>([&]{ tex.load_image_data("not an image"); }),
		"Error loading image from lump");
}

TEST(Texture2DTest, RawDataRowsArePacked)
{
	// Rows of 3 RGB pixels are 9 bytes, not a multiple of four.
	Texture2D tex;
	// With GL's default unpack alignment of four, the second row would be read from byte 12
	// instead of 9. Its colours would then be shifted, and the comparison below would fail.
	tex.storage(RGB, 3, 2, 0);
	std::vector<unsigned char> bytes = picture_bytes(3, false);
	tex.raw_image(std::string(bytes.begin(), bytes.end()));
	draw_texture(tex);
	for(unsigned i=0; i<6; ++i)
		EXPECT_EQ(texel_on_screen(i%3, i/3, 3, 2), picture[i]) << "texel " << i;
}

TEST(TextureTest, BindKeepsTheUnitRecord)
{
	TextureUnitState::activate(0);
	Texture::unbind();
	{
		Texture2D first;
		// Constructing a texture binds it on the current unit and turns its target on.
		EXPECT_EQ(TextureUnitState::current().get_texture(), &first);
		EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
		Texture::unbind();
		EXPECT_EQ(TextureUnitState::current().get_texture(), nullptr);
		EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
		// first is still bound when it is destroyed at the end of this block.
		first.bind();
	}
	// The destroyed texture no longer passes for bound.
	EXPECT_EQ(TextureUnitState::current().get_texture(), nullptr);
	Texture2D second;
	GLint bound = 0;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	// This checks GL, not the record, to show that constructing second really sent its bind.
	EXPECT_EQ(static_cast<unsigned>(bound), second.get_id());
}

TEST(TextureTest, BindSwitchesTheEnabledTarget)
{
	TextureUnitState::activate(0);
	Texture::unbind();
	Texture2D flat;
	Texture2D other;
	VolumeTexture volume;
	// Constructing volume last left 3D on and 2D off: each construction binds, and a unit keeps
	// only one target on.
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_3D));
	volume.bind();
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_3D));
	other.bind();
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_3D));
	flat.bind();
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
	GLint bound = 0;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	EXPECT_EQ(static_cast<unsigned>(bound), flat.get_id());
	Texture::unbind();
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_3D));
}

// The unit records are the engine's, the state they stand for each
// context's own.  A second context starts on unit 0 with every target off
// whatever the first left; back in the first, what the second one's binds and
// unbinds did to the records must not keep a unit or a target as it was.
TEST(TextureTest, EachContextIsSetWhateverTheOtherLeft)
{
	// In the first context, unit 0 is left with a 3D texture on and unit 1 with a 2D one, and the
	// record says unit 1 is active.
	TextureUnitState::activate(0);
	VolumeTexture volume;
	TextureUnitState::activate(1);
	Texture2D first;
	{
		Kov::ScreenDisplay display((std::string()));
		Kov::AppWindow window(display, KovTest::view_size, KovTest::view_size, false);
		window.show();
		Kov::OpenGLContextOptions options;
		options.alpha = true;
		Kov::OpenGLContext second(window, options);

		TextureUnitState::activate(1);
		// The record already says unit 1, but the new context starts on unit 0, so activate has to
		// send the switch anyway.
		EXPECT_EQ(active_unit(), GL_TEXTURE1);
		{
			Texture2D on_unit1;
			// The record for unit 1 already has 2D on from the first context, but here it is off,
			// so the bind has to turn it on.
			EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
			Texture::unbind();
		}

		TextureUnitState::activate(0);
		Texture2D red;
		red.storage(RGB, 1, 1, 0);
		red.raw_image(std::string("\xFF\0\0", 3));
		EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
		draw_texture(red);
		// The drawn colour shows that unit 0 here textures from red alone.
		EXPECT_EQ(texel_on_screen(0, 0, 1, 1), (Pixel{255, 0, 0, 255}));
	}
	// second has been destroyed at the end of the block above; this makes the first context
	// current again.
	KovTest::restore_context();

	TextureUnitState::activate(0);
	EXPECT_EQ(active_unit(), GL_TEXTURE0);
	{
		Texture2D flat;
		EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
		// Unit 0 here still has the 3D target on from volume, whatever the second context's binds
		// did to the record; the 2D bind must turn it off.
		EXPECT_FALSE(glIsEnabled(GL_TEXTURE_3D));
		Texture::unbind();
	}
	TextureUnitState::activate(1);
	// first is still bound on unit 1 of this context, and this turns 2D off there.
	Texture::unbind();
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
	TextureUnitState::activate(0);
}

// Contexts made current outside the engine, told as render_context.h asks,
// and then the engine's own again: in each a bind turns its target on and
// binds its texture, and the version is the context's own.  Two foreign ones,
// so that what the engine learnt in one cannot pass for the other.
TEST(TextureTest, ContextsMadeCurrentOutsideTheEngineAreSet)
{
	const char *extensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
	// Each step passes its own version through as_other_context once its context is current.
	KovTest::FakeContextStrings strings("2.1", extensions);
	KovTest::ForeignContext first;
	KovTest::ForeignContext second;

	struct Step
	{
		const char *name;
		std::function<void()> enter;
		const char *version;
	};
	const Step steps[] =
	{
		{ "the engine's", []{ }, "2.1" },
		{ "a foreign one", [&]{ enter_outside(first); }, "1.4" },
		{ "another foreign one", [&]{ enter_outside(second); }, "1.5" },
		{ "the engine's again", back_to_engine, "2.1" }
	};
	for(const Step &step: steps)
	{
		SCOPED_TRACE(step.name);
		step.enter();
		// Called after entering, so the version given stands for the context now current.
		// query_gl_version must report it rather than a version the engine learnt in an earlier
		// step.
		strings.as_other_context(step.version, extensions);
		TextureUnitState::activate(0);
		Texture2D tex;
		// Called even though the constructor has already bound tex, so the bind sent after
		// entering a context is checked too.
		tex.bind();
		EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
		GLint bound = 0;
		glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
		EXPECT_EQ(static_cast<unsigned>(bound), tex.get_id());
		const Version &v = query_gl_version();
		EXPECT_EQ(std::to_string(v.major)+"."+std::to_string(v.minor), step.version);
	}
	Texture::unbind();
}

// Code outside the engine may leave another unit active and other targets on
// where the engine made its records, in its own context or in the engine's;
// so may the engine itself while it does not know which context is current.
// Once told, the engine sets the unit and the targets it wants whatever was
// left.
TEST(TextureTest, WhatWasLeftOutsideTheRecordsIsSetRight)
{
	KovTest::ForeignContext foreign;
	// Leaves unit 1 active with a volume texture made there; the texture goes away at the end of
	// the lambda.
	auto leave_unit1_3d = []
	{
		TextureUnitState::activate(1);
		VolumeTexture volume;
	};

	struct Case
	{
		const char *name;
		std::function<void()> leave;
		std::function<void()> enter;
		std::function<void()> back;
	};
	const Case cases[] =
	{
		{ "code outside in the engine's context",
		  []
		  {
			  TextureUnitState::activate(0);
			  // Fetches the entry point the outside code calls.
			  Kov::GL::need_gl_version(1, 3);
			  Kov::GL::glActiveTexture(GL_TEXTURE1);
			  glEnable(GL_TEXTURE_3D);
		  },
		  []{ Kov::RenderContext::forget_current(); },
		  []{ KovTest::restore_context(); } },
		{ "the engine's context made current again after the engine drew in it unknowing",
		  [&]
		  {
			  // Here the engine is told it does not know the context, then draws in it itself
			  // before being told again by restore_context.
			  TextureUnitState::activate(0);
			  Kov::RenderContext::forget_current();
			  leave_unit1_3d();
		  },
		  []{ KovTest::restore_context(); },
		  []{ } },
		{ "a foreign context where the engine drew before",
		  [&]
		  {
			  // The engine draws in the foreign context, leaves it, and later re-enters it through
			  // enter_outside.
			  enter_outside(foreign);
			  leave_unit1_3d();
			  back_to_engine();
		  },
		  [&]{ enter_outside(foreign); },
		  back_to_engine }
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.name);
		c.leave();
		c.enter();
		TextureUnitState::activate(0);
		// The record may already say unit 0 while GL was left on unit 1, so only a sent switch
		// passes this check.
		EXPECT_EQ(active_unit(), GL_TEXTURE0);
		TextureUnitState::activate(1);
		{
			Texture2D flat;
			EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
			// 3D was left on at unit 1, and a 2D bind after being told must turn it off.
			EXPECT_FALSE(glIsEnabled(GL_TEXTURE_3D));
			Texture::unbind();
		}
		TextureUnitState::activate(0);
		c.back();
	}
}

/* Code outside the engine may leave any target of fixed-function texturing on
with a complete texture; cube map and rectangle rank above 2D and 1D below it,
so a quad meant to be drawn from the engine's 2D texture, or untextured, would
be drawn from what was left.  The engine's first bind, or first unbind, after
it is told must turn them all off. */
TEST(TextureTest, TargetsLeftOnOutsideAreTurnedOff)
{
	const Pixel red = {255, 0, 0, 255};
	const Pixel white = {255, 255, 255, 255};
	// The colour the outside textures hold, which must never reach the screen.
	const unsigned char green[4] = {0, 255, 0, 255};

	TextureUnitState::activate(0);
	Texture2D engine_red;
	engine_red.storage(RGB, 1, 1, 0);
	engine_red.raw_image(std::string("\xFF\0\0", 3));
	Texture::unbind();

	struct Left
	{
		const char *name;
		GLenum target;
		const char *extension;
		std::function<void()> fill;
	};
	const Left lefts[] = {
	    {"1D", GL_TEXTURE_1D, nullptr,
	     [&] { glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green); }},
	    {"cube map", GL_TEXTURE_CUBE_MAP, nullptr,
	     [&]
	     {
		     // A cube map is complete only when all six faces are filled; the face targets are
		     // consecutive, starting at positive X.
		     for(unsigned face = 0; face < 6; ++face)
			     glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
			                  green);
	     }},
	    {"rectangle", GL_TEXTURE_RECTANGLE, "GL_ARB_texture_rectangle",
	     [&] { glTexImage2D(GL_TEXTURE_RECTANGLE, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green); }}};
	struct Act
	{
		const char *name;
		std::function<void()> draw;
		Pixel expected;
	};
	const Act acts[] = {{"bind", [&] { draw_texture(engine_red); }, red},
	                    {"unbind",
	                     []
	                     {
		                     Texture::unbind();
		                     fill_view();
	                     },
	                     white}};
	for(const Left &left : lefts)
		for(const Act &act : acts)
		{
			SCOPED_TRACE(std::string(left.name) + " left on, then the first " + act.name);
			// Rectangle textures need an extension; cases without it are skipped.
			if(left.extension && !has_extension(left.extension))
				continue;
			GLuint outside = 0;
			glGenTextures(1, &outside);
			glBindTexture(left.target, outside);
			left.fill();
			// The default minifying filter uses mipmaps, and with only level 0 filled the texture
			// would be incomplete and draw nothing. Nearest makes it complete, so a left-on target
			// really shows green.
			glTexParameteri(left.target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
			glEnable(left.target);
			// The left state is made with plain GL calls, and the engine is then told, just as
			// outside code would do.
			Kov::RenderContext::forget_current();

			act.draw();
			EXPECT_EQ(texel_on_screen(0, 0, 1, 1), act.expected);

			// The target is also turned off here, so that one failing case does not leave green
			// textures for the next case.
			KovTest::restore_context();
			glDeleteTextures(1, &outside);
			glDisable(left.target);
		}
}

// Within one context the records stand for what is set: the current unit,
// a target already on and a texture already bound are not sent again.
TEST(TextureTest, WhatIsSetIsNotSentAgain)
{
	TextureUnitState::activate(1);
	Texture2D on_unit1;
	TextureUnitState::activate(0);
	Texture::unbind();
	Texture2D other;
	Texture2D flat;

	struct Case
	{
		const char *name;
		std::function<void()> run;
		std::vector<std::string> sent;
	};
	const Case cases[] = {
	    {"the current unit made current", [] { TextureUnitState::activate(0); }, {}},
	    {"a call on the bound texture", [&] { flat.parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST); }, {}},
	    {"the bound texture bound again", [&] { flat.bind(); }, {"glBindTexture"}},
	    {"another texture of the same target", [&] { other.bind(); }, {"glBindTexture"}},
	    {"a call on the texture of another unit",
	     [&]
	     {
		     TextureUnitState::activate(1);
		     on_unit1.parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		     TextureUnitState::activate(0);
	     },
	     {"glActiveTexture", "glActiveTexture"}},
	    {"unbound and bound again",
	     [&]
	     {
		     Texture::unbind();
		     flat.bind();
	     },
	     {"glBindTexture", "glDisable", "glEnable", "glBindTexture"}}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// A fresh recorder for each case, so each case's list starts empty and holds only its own
		// calls.
		KovTest::TextureCalls calls;
		c.run();
		EXPECT_EQ(calls.get_sent(), c.sent);
	}

	// Clears both units, so later tests do not find these textures bound and 2D on.
	Texture::unbind();
	TextureUnitState::activate(1);
	Texture::unbind();
	TextureUnitState::activate(0);
}

TEST(TextureTest, DeletedThroughTheBase)
{
	Texture *tex = new Texture2D;
	unsigned id = tex->get_id();
	EXPECT_TRUE(glIsTexture(id));
	// Deleting through the base pointer must still free the GL name that the Texture2D made.
	delete tex;
	EXPECT_FALSE(glIsTexture(id));
}

TEST(DecodedImageTest, ReportsTheDecodedPixels)
{
	std::string path = KovTest::write_image("lum.png", 3, 2, IL_LUMINANCE, { 1, 2, 3, 4, 5, 6 });
	DecodedImage img;
	img.load_file(path);
	EXPECT_EQ(img.get_width(), 3u);
	EXPECT_EQ(img.get_height(), 2u);
	EXPECT_EQ(img.get_format(), LUMINANCE);
	const unsigned char *data = static_cast<const unsigned char *>(img.get_data());
	// One byte per pixel, as written, bottom row first: luminance is not widened into RGB.
	EXPECT_EQ(std::vector<unsigned char>(data, data+6), (std::vector<unsigned char>{ 1, 2, 3, 4, 5, 6 }));
}

TEST(DecodedImageTest, TargaDecodesAsBgr)
{
	std::string path = KovTest::write_image("order.tga", 3, 2, IL_BGR, picture_bytes(3, true));
	DecodedImage img;
	img.load_file(path);
	// The blue-first order of the Targa file is reported as BGR rather than reordered into RGB.
	EXPECT_EQ(img.get_format(), BGR);
}

TEST(Texture2DLoaderTest, StatementsLoad)
{
	Texture2D tex;
	// The raw data is picture as 18 RGB bytes, 3 by 2 pixels at 3 bytes each, bottom row first.
	KovTest::load_text(tex,
		"min_filter NEAREST;\n"
		"mag_filter NEAREST;\n"
		"generate_mipmap false;\n"
		"storage RGB 3 2 0;\n"
		"raw_data \"\\xff\\x00\\x00\\x00\\xff\\x00\\x00\\x00\\xff\\xff\\xff\\x00\\x00\\xff\\xff\\xff\\xff\\xff\";\n");
	GLint filter = 0;
	tex.bind();
	glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
	EXPECT_EQ(filter, GL_NEAREST);
	draw_texture(tex);
	for(unsigned i=0; i<6; ++i)
		EXPECT_EQ(texel_on_screen(i%3, i/3, 3, 2), picture[i]) << "texel " << i;

	std::string png = KovTest::read_file(KovTest::write_image("data.png", 3, 2, IL_RGB, picture_bytes(3, false)));
	Texture2D from_image;
	std::string escaped;
	for(unsigned char c: png)
	{
		char buf[8];
		// Every byte of the PNG is written as a \x escape, so quotes, backslashes and zero bytes
		// all pass through the text parser; "\xNN" plus its terminating zero fits in buf.
		std::snprintf(buf, sizeof(buf), "\\x%02x", c);
		escaped += buf;
	}
	KovTest::load_text(from_image, "image_data \""+escaped+"\";");
	EXPECT_EQ(from_image.get_width(), 3u);
	draw_texture(from_image);
	EXPECT_EQ(texel_on_screen(2, 1, 3, 2), picture[5]);
}

TEST(Texture2DLoaderTest, BadStatementsFail)
{
	KovTest::expect_load_errors<Texture2D>(
	{
		{ "storage RGB 2 2 0; storage RGB 2 2 0;", "test.data:1:\nTexture storage may only be specified once" },
		{ "storage RGB 0 64 0;", "test.data:1:\nInvalid texture dimensions" },
		{ "raw_data \"abc\";", "test.data:1:\nTexture storage has not been specified" },
		{ "storage RGB 2 2 0; raw_data \"abcdefghijk\";", "test.data:1:\nNot enough raw data for texture storage" },
		{ "min_filter LINEARR;", "test.data:1:\nInvalid value" },
		{ "min_filter linear;", "test.data:1:\nInvalid value" },
		{ "image_data \"junk\";", "test.data:1:\nError loading image from lump" }
	});
}

TEST(DecodedImageTest, PaletteImagesAreExpanded)
{
	std::string path = KovTest::write_image("expand.bmp", 3, 2, IL_COLOUR_INDEX, picture_bytes(3, false));
	DecodedImage img;
	img.load_file(path);
	// The palette is expanded into RGBA, not handed on as indices.
	EXPECT_EQ(img.get_format(), RGBA);
}

TEST(DecodedImageTest, FilesAndLumpsOfEveryTypeDecodeAlike)
{
	struct Case
	{
		const char *name;
		unsigned format;
		unsigned components;
	};
	const Case cases[] =
	{
		{ "alike.png", IL_RGB, 3 },
		{ "alike.jpg", IL_RGB, 3 },
		{ "alike.tga", IL_BGRA, 4 },
		{ "alike.bmp", IL_RGB, 3 }
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.name);
		std::string path = KovTest::write_image(c.name, 3, 2, c.format, picture_bytes(c.components, false));
		DecodedImage file;
		file.load_file(path);
		ASSERT_EQ(file.get_width(), 3u);
		ASSERT_EQ(file.get_height(), 2u);
		// The byte count comes from the decoded format, because the Targa case may decode to four
		// components while others decode to three.
		unsigned size = 3*2*get_component_count(file.get_format());
		const char *file_pixels = static_cast<const char *>(file.get_data());

		std::string bytes = KovTest::read_file(path);
		DecodedImage lump;
		lump.load_lump(bytes.data(), bytes.size());
		ASSERT_EQ(lump.get_width(), 3u);
		ASSERT_EQ(lump.get_height(), 2u);
		ASSERT_EQ(lump.get_format(), file.get_format());
		const char *lump_pixels = static_cast<const char *>(lump.get_data());
		EXPECT_EQ(std::string(lump_pixels, size), std::string(file_pixels, size));
	}
}

/* Each of these once crashed, hung or misled the image library, or made it
allocate gigabytes; now each ends in the ordinary load error. */
TEST(DecodedImageTest, BrokenImagesFailWithTheLoadError)
{
	using KovTest::be32;
	using KovTest::le16;
	using KovTest::le32;

	std::string png = KovTest::read_file(KovTest::write_image("base.png", 3, 2, IL_RGB, picture_bytes(3, false)));
	// The text chunk claims some 800 megabytes; the decoder would read them
	// for tens of seconds.
	std::string long_text = png.substr(0, 33)+be32(0x3200000C)+"tEXtDescription"+png.substr(33);

	// A 16-bit run-length Targa header without pixels: the library reports
	// success with two bytes per pixel for a three-byte format.
	std::string short_targa = std::string("\0\0\x0A", 3)+std::string(9, '\0')+le16(4)+le16(2)+"\x10"+'\0';

	// Builds a 4 by 2, 8-bit BMP: a 14-byte file header, a 40-byte info header and four 4-byte
	// palette entries, so pixels start at byte 70. Compression 1 marks run-length pixels.
	auto bmp = [](std::uint32_t offset, std::uint32_t colors, unsigned compression, const std::string &pixels)
	{
		std::string info = le32(40)+le32(4)+le32(2)+le16(1)+le16(8)+le32(compression)+le32(0)+le32(0)+le32(0)
			+le32(colors)+le32(0);
		std::string palette("\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0\xFF\xFF\xFF\0", 16);
		return "BM"+le32(0)+le32(0)+le32(offset)+info+palette+pixels;
	};
	// Run-length pixels whose index 36 lies past the four palette entries.
	std::string stray_index = bmp(70, 4, 1, std::string("\x02\x24\x02\x01\0\0\x04\x02\0\x01", 10));
	// The pixel offset points far past the end of the file.
	std::string far_pixels = bmp(0xF6FFFFBA, 4, 0, std::string(8, '\x01'));
	// The palette count claims far more entries than the four present.
	std::string huge_palette = bmp(70, 0xFF000004, 0, std::string(8, '\x01'));

	const std::pair<const char *, std::string> cases[] =
	{
		{ "long_text.png", long_text },
		{ "short.tga", short_targa },
		{ "stray_index.bmp", stray_index },
		{ "far_pixels.bmp", far_pixels },
		{ "huge_palette.bmp", huge_palette },
		{ "text.png", "not an image" }
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.first);
		DecodedImage img;
		EXPECT_EQ(KovTest::error_of<Kov::Exception>([&]{ img.load_lump(c.second.data(), c.second.size()); }),
			"Error loading image from lump");
		// The same bytes loaded as a file must give the file message, which names the path.
		std::string path = KovTest::write_file(c.first, c.second);
		EXPECT_EQ(KovTest::error_of<Kov::Exception>([&]{ img.load_file(path); }), "Error loading image "+path);
	}
}

TEST(DecodedImageTest, OversizedFilesAreNotRead)
{
	std::string png = KovTest::read_file(KovTest::write_image("start.png", 3, 2, IL_RGB, picture_bytes(3, false)));
	std::string path = KovTest::write_file("oversized.png", png);
	// Resizing pads the valid PNG with zeros to one byte over the limit, the smallest size that
	// has to be refused.
	std::filesystem::resize_file(path, max_image_file_size+1);
	DecodedImage img;
	EXPECT_EQ(KovTest::error_of<Kov::Exception>([&]{ img.load_file(path); }), "Error loading image "+path);
}

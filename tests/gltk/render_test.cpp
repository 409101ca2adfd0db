/*
 * Renders a styled widget tree into the test window and checks chosen pixels against the colours
 * the fixture's styles draw. ToolkitWindowTest provides the window and the resources. A Root is
 * built on them, a Panel and Probes are added, and begin_frame, render and save produce the image.
 * has_text_colour scans a rectangle for any pixel with high red and green and low blue. The second
 * test checks that text holding an invalid UTF-8 byte makes render throw and draw nothing.
 */
#include <gtest/gtest.h>

#include "kov/codecs/codec.h"
#include "kov/gl/texture.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/part.h"
#include "kov/gltk/root.h"
#include "kov/gltk/style.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;
using KovTest::differs_from_background;
using KovTest::error_of;
using KovTest::Probe;

namespace {

class RenderTest : public KovTest::ToolkitWindowTest
{
};

// Whether any pixel of the rectangle has the colour of the probe's text.
bool has_text_colour(int x, int y, int w, int h)
{
	for(int j = y; j < y + h; ++j)
		for(int i = x; i < x + w; ++i)
		{
			KovTest::Pixel p = KovTest::read_pixel(i, j);
			// One matching pixel anywhere in the rectangle is enough.
			if(p.r > 230 && p.g > 200 && p.b < 110)
				return true;
		}
	return false;
}

} // namespace

TEST_F(RenderTest, StyledPanelWithText)
{
	std::vector<std::string> log;
	Root root(*res, *window);
	Panel *panel = new Panel(*res);
	panel->set_geometry(Geometry(100, 200, 600, 200));
	root.add(*panel);
	Probe *text = new Probe(*res, "text", log);
	text->set_style("text");
	text->text = "Hello, toolkit! 0123456789";
	text->set_geometry(Geometry(20, 20, 560, 160));
	panel->add(*text);
	Probe *button = new Probe(*res, "button", log);
	button->text = "Press me";
	button->set_geometry(Geometry(300, 60, 200, 40));
	root.add(*button);
	button->set_state(HOVER);

	begin_frame();
	root.render();
	GL::Texture::unbind();
	save("gltk_styled_panel");

	// The frame's border and its fill, the text and the space around.
	EXPECT_EQ(KovTest::read_pixel(101, 300), (KovTest::Pixel{120, 160, 220, 255}));
	EXPECT_EQ(KovTest::read_pixel(400, 203), (KovTest::Pixel{120, 160, 220, 255}));
	EXPECT_EQ(KovTest::read_pixel(200, 300), (KovTest::Pixel{30, 40, 70, 255}));
	EXPECT_FALSE(differs_from_background(99, 300));
	EXPECT_FALSE(differs_from_background(400, 401));
	// The text's box: 26 characters of 12 pixels, 16 high, centred.
	EXPECT_TRUE(has_text_colour(244, 290, 312, 20));
	// The strip left of x 240 holds no text colour.
	EXPECT_FALSE(has_text_colour(100, 220, 140, 40));
	EXPECT_TRUE(differs_from_background(310, 70));
}

TEST_F(RenderTest, TextErrors)
{
	std::vector<std::string> log;
	Probe text(*res, "text", log);
	text.set_style("text");
	text.text = "bad \x80 text";
	begin_frame();
	// The bad byte throws during render, before anything reaches the window.
	EXPECT_EQ(error_of<Codecs::CodecError>([&] { text.render(); }), "UTF-8 tail byte found when expecting head");
	EXPECT_FALSE(differs_from_background(10, 10));
}

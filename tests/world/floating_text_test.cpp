#include <GL/gl.h>

#include <gtest/gtest.h>

#include "game/world/floating_text.h"
#include "game/world/world.h"
#include "kov/gl/font.h"
#include "kov/gl/matrix.h"
#include "kov/gl/scene.h"
#include "kov/gl/texture_2d.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"
#include "tests/world/world_fixture.h"

using KovTest::Pixel;
using WorldTest::step;

namespace {

// Glyphs of 8 by 8 font units: "A" solid, "B" the left half only.
class BlockFont
{
public:
	Kov::GL::Texture2D texture;
	Kov::GL::Font font;

	BlockFont()
	{
		texture.storage(Kov::GL::RGB, 2, 1, 0);
		texture.raw_image(std::string("\xff\xff\xff\x00\x00\x00", 6));
		texture.parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		texture.parameter(GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		font.set_texture(texture);
		font.add_glyph('A', 0, 0, 0.5f, 1, 8, 8, 0, 0, 10);
		font.add_glyph('B', 0, 0, 1, 1, 8, 8, 0, 0, 10);
	}
};

class FloatingTextTest: public testing::Test
{
protected:
	WorldTest::WorldFixture host;
	BlockFont glyphs;
};

} // namespace

TEST_F(FloatingTextTest, RisesUntilAboveThree)
{
	World world(host, 20, 15);
	unsigned before = world.get_object_count();
	FloatingText *low = new FloatingText(world, glyphs.font, "AB", Color{ 1, 1, 1, 1 });
	EXPECT_EQ(low->get_width(), 20.0f);
	low->set_position(Vector3(1, 2, 0.5));
	FloatingText *high = new FloatingText(world, glyphs.font, "", Color{ 1, 1, 1, 1 });
	EXPECT_EQ(high->get_width(), 0.0f);
	high->set_position(Vector3(0, 0, 3.01));
	EXPECT_EQ(world.get_object_count(), before+2);

	step(world, 1);
	EXPECT_EQ(world.get_object_count(), before+1);
	// Placed at 0.5, it lives 2.5 seconds.
	step(world, 123);
	EXPECT_NEAR(low->get_position().z, 2.98, 1e-9);
	EXPECT_EQ(low->get_position().x, 1);
	EXPECT_EQ(world.get_object_count(), before+1);
	step(world, 1);
	EXPECT_EQ(world.get_object_count(), before);
}

TEST_F(FloatingTextTest, DrawsOverTheSceneInItsColour)
{
	World world(host, 20, 15);
	FloatingText *text = new FloatingText(world, glyphs.font, "AB", Color{ 1, 1, 0, 1 });
	EXPECT_TRUE(text->has_pass(""));
	EXPECT_TRUE(text->has_pass("noshader"));
	EXPECT_TRUE(text->has_pass("glow"));
	EXPECT_FALSE(text->has_pass("light"));
	EXPECT_FALSE(text->has_pass("shadow"));
	EXPECT_EQ(text->get_order(), 1);

	KovTest::reset_view();
	// Deep enough for the glyphs turned about their baseline.
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	glOrtho(0, KovTest::view_size, 0, KovTest::view_size, -100, 100);
	glMatrixMode(GL_MODELVIEW);
	// A blue wall nearer than the text, drawn first with the depth test on.
	glEnable(GL_DEPTH_TEST);
	glClear(GL_DEPTH_BUFFER_BIT);
	glColor3f(0, 0, 1);
	glBegin(GL_QUADS);
	glVertex3f(0, 0, 0.5f);
	glVertex3f(64, 0, 0.5f);
	glVertex3f(64, 32, 0.5f);
	glVertex3f(0, 32, 0.5f);
	glEnd();

	// The text's baseline centre at (32, 12), with the camera's tilt undone
	// about the baseline.
	text->set_position(Vector3(32, 12, 0));
	world.get_scene().render("");
	EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
	EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	KovTest::save_screenshot("floating_text", KovTest::view_size, KovTest::view_size);

	// "A" takes the white texel in the text's colour; "B" spans both texels.
	const Pixel yellow = { 255, 255, 0, 255 };
	EXPECT_EQ(KovTest::read_pixel(26, 13), yellow);
	EXPECT_EQ(KovTest::read_pixel(34, 13), yellow);
	EXPECT_EQ(KovTest::read_pixel(38, 13), KovTest::black);
	EXPECT_EQ(KovTest::read_pixel(20, 13), (Pixel{ 0, 0, 255, 255 }));
}

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "kov/gl/fixed_light.h"
#include "kov/gl/material.h"

#include "game/world/wall.h"
#include "game/world/world.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"
#include "tests/world/world_fixture.h"

namespace {

TEST(WallRender, WallsBuildTheirQuadsAtTheFirstDraw)
{
	WorldTest::WorldFixture host;
	host.window_width = KovTest::view_size;
	host.window_height = KovTest::view_size;
	World world(host, 20, 15);

	KovTest::reset_view();
	world.get_camera().apply();
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glDisable(GL_LIGHTING);
	world.get_scene().render("noshader");
	world.get_scene().render("noshader");
	glDisable(GL_BLEND);
	KovTest::save_screenshot("world_walls", KovTest::view_size, KovTest::view_size);

	const KovTest::Pixel white = { 255, 255, 255, 255 };
	// The floor fills the middle of the view, the open end leaves the bottom
	// free, and above the far wall, which fades out, nothing is drawn.
	EXPECT_EQ(KovTest::read_pixel(32, 32), white);
	EXPECT_EQ(KovTest::read_pixel(32, 20), white);
	EXPECT_EQ(KovTest::read_pixel(32, 2), KovTest::black);
	EXPECT_EQ(KovTest::read_pixel(32, 63), KovTest::black);
	KovTest::reset_view();
}

// Lit without shaders, the floor shows its own surface whatever the model
// drawn just before it left: the scene's order among equals goes by address.
TEST(WallRender, LitFloorKeepsNothingOfTheModelDrawnBefore)
{
	WorldTest::WorldFixture host;
	host.window_width = KovTest::view_size;
	host.window_height = KovTest::view_size;
	World world(host, 20, 15);

	Kov::GL::Material glowing;
	glowing.set_emission(1, 0.9f, 0.5f, 1);
	glowing.set_specular(1, 1, 1, 1);
	glowing.set_shininess(20);
	auto floor_after = [&](const Kov::GL::Material &before) {
		KovTest::reset_view();
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		world.get_camera().apply();
		glEnable(GL_LIGHTING);
		Kov::GL::FixedLight light;
		light.set_diffuse(0.3f, 0.3f, 0.3f, 1);
		light.apply_to(0);
		const float ambient[4] = { 0.1f, 0.1f, 0.1f, 1 };
		glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
		before.apply();
		world.get_scene().render("noshader");
		glDisable(GL_LIGHT0);
		glDisable(GL_LIGHTING);
		return KovTest::read_pixel(32, 32);
	};
	const KovTest::Pixel plain = floor_after(Kov::GL::Material());
	KovTest::save_screenshot("world_walls_lit", KovTest::view_size, KovTest::view_size);
	// Lit from straight above: well short of white.
	EXPECT_LT(plain.r, 160) << plain;
	EXPECT_GT(plain.r, 60) << plain;
	EXPECT_EQ(floor_after(glowing), plain);
	KovTest::reset_view();
}

} // namespace

#include <gtest/gtest.h>

#include <GL/gl.h>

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

} // namespace

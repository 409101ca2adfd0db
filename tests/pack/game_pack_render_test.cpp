// One level of the bundled pack built into its World and drawn by the World
// on each background at 800 x 600: every effect on, then shaders off.  The
// pictures go to screenshots/pack_level_<background>[_noshader].png.

#include <cmath>
#include <memory>
#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "game/world/background.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/level.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/world.h"
#include "kov/al/context.h"
#include "kov/al/device.h"
#include "tests/pack/pack_files.h"
#include "tests/pack/pack_host.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"

using namespace KovTest;

namespace {

const unsigned width = 800;
const unsigned height = 600;
const bool window_asked = (request_window_size(width, height), true);

} // namespace

TEST(GamePackRender, LevelOnEachBackground)
{
	reset_view();
	Kov::AL::Device device;
	Kov::AL::Context context(device);
	StandIn::PackHost host;
	host.window_width = width;
	host.window_height = height;
	{
		InFolder folder(pack_data_dir());
		load_pack(host.resources);
	}
	const Level &level = *host.resources.get<Level>("fortress");
	for(const std::string &bg: host.resources.get_names<Background>())
		for(bool shaders: { true, false })
		{
			SCOPED_TRACE(bg);
			host.settings.use_shaders = shaders;
			InFolder folder(pack_data_dir());
			std::unique_ptr<World> created(level.create_world(host));
			World &world = *created;
			new Paddle(world, *host.resources.get<PaddleType>("normal paddle"));
			world.attach_ball(new Ball(world, *host.resources.get<BallType>("normal ball")));
			world.set_background(*host.resources.get<Background>(bg));
			for(unsigned i=0; i<10; ++i)
				world.tick(Kov::Time::msec*10);

			glViewport(0, 0, width, height);
			glEnable(GL_DEPTH_TEST);
			glDepthFunc(GL_LEQUAL);
			glEnable(GL_BLEND);
			glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
			glEnable(GL_CULL_FACE);
			glClearColor(0, 0, 0, 1);
			glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
			world.render();
			glDisable(GL_CULL_FACE);
			glDisable(GL_DEPTH_TEST);
			save_screenshot("pack_level_"+bg+(shaders ? "" : "_noshader"), width, height);

			// The floor in front of the bricks and a brick of the middle row
			// are drawn and differ.
			Pixel floor = read_pixel(width/2, height/4);
			Pixel brick = read_pixel(width/2, height*3/5);
			EXPECT_GT(floor.r+floor.g+floor.b, 40);
			EXPECT_GT(std::abs(int(brick.r)-int(floor.r))+std::abs(int(brick.b)-int(floor.b)), 60);
		}
	reset_view();
}

// One level of the bundled pack built in a World of the game's own types and
// drawn by the World on each background at 800 x 600: every effect on, then
// shaders off.  The pictures go to screenshots/pack_level_<background>.png.

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "game/world/background.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/resources.h"
#include "game/world/world.h"
#include "game/world/world_host.h"
#include "kov/al/context.h"
#include "kov/al/device.h"
#include "kov/core/profiler.h"
#include "kov/input/binary_control.h"
#include "kov/input/smooth_control.h"
#include "tests/pack/pack_files.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"

using namespace KovTest;
using Kov::DataFile::Statement;

namespace {

const unsigned width = 800;
const unsigned height = 600;
const bool window_asked = (request_window_size(width, height), true);

class PackHost: public WorldHost
{
public:
	Resources resources;
	WorldSettings settings;
	Kov::Debug::Profiler profiler;
	Kov::Input::SmoothControl move;
	Kov::Input::BinaryControl flip_left;
	Kov::Input::BinaryControl flip_right;
	Kov::Input::BinaryControl turbo;

	Kov::DataFile::Collection &get_resources() override { return resources; }
	const Kov::GLtk::Resources &get_ui_resources() override { return resources.get_ui_resources(); }
	const WorldSettings &get_world_settings() const override { return settings; }
	Kov::Debug::Profiler &get_profiler() override { return profiler; }
	PaddleControls get_paddle_controls() override { return PaddleControls{ move, flip_left, flip_right, turbo }; }
	unsigned get_window_width() const override { return width; }
	unsigned get_window_height() const override { return height; }
	float get_aspect() const override { return float(width)/height; }
};

// Loose files are read from the working folder while no folder is loaded.
class InFolder
{
private:
	std::string previous;

public:
	explicit InFolder(const std::string &dir)
	{
		char buf[4096];
		previous = getcwd(buf, sizeof(buf)) ? buf : ".";
		EXPECT_EQ(chdir(dir.c_str()), 0);
	}
	~InFolder() { EXPECT_EQ(chdir(previous.c_str()), 0); }
};

/* Loads the pack statement by statement; the keywords of items that the
collection cannot hold yet are skipped and returned. */
std::set<std::string> load_pack(Resources &res)
{
	std::set<std::string> skipped;
	Resources::Loader loader(res);
	for(const std::string &f: pack_files())
		for(const Statement &st: read_statements(f))
			try
			{
				loader.load_statement(st);
			}
			catch(const Kov::KeyError &e)
			{
				if(e.get_key()!=st.keyword)
					throw;
				skipped.insert(st.keyword);
			}
	return skipped;
}

// The bricks of a level statement, placed as the level places them.
void add_bricks(World &world, Resources &res, const Statement &level)
{
	for(const Statement &b: level.sub)
	{
		if(b.keyword!="brick")
			continue;
		const BrickType &type = *res.get<BrickType>(b.args.at(0).text);
		Brick *brick = new Brick(world, type);
		const Statement *pos = sub(b, "position");
		const Statement *layer = sub(b, "layer");
		const Statement *angle = sub(b, "angle");
		brick->set_position(Vector3(arg_float(*pos, 0), arg_float(*pos, 1), (layer ? arg_float(*layer, 0) : 0)+0.5));
		brick->set_quaternion(quat_from_axis_angle(Vector3(0, 0, 1), (angle ? arg_float(*angle, 0) : 0)*M_PI/180));
		brick->set_color(type.get_color(sub_names(b, "color").at(0)));
	}
}

} // namespace

TEST(GamePackRender, LevelOnEachBackground)
{
	reset_view();
	Kov::AL::Device device;
	Kov::AL::Context context(device);
	PackHost host;
	PackIndex index;
	{
		InFolder folder(pack_data_dir());
		load_pack(host.resources);
	}
	const Statement &level = *index.find("level", "fortress")->statement;
	for(const std::string &bg: host.resources.get_names<Background>())
		for(bool shaders: { true, false })
		{
			SCOPED_TRACE(bg);
			host.settings.use_shaders = shaders;
			InFolder folder(pack_data_dir());
			World world(host, 20, 15);
			add_bricks(world, host.resources, level);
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

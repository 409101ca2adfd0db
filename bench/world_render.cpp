// Frames per second of one World drawn at 800 x 600 (run under an X server,
// for example xvfb-run), on the bundled data pack loaded as the game loads
// it: a field of 200 bricks, far more than any level has, with every visual
// effect on, with every effect off, with one effect at a time and with all
// but one; then the pack's largest level with every effect on and off.
//
//   bench_world_render [data folder] [frames per run] [runs] [configuration...]
//
// The data folder is the game's working folder ("data" by default, holding
// kalvoro.data and the data/ folder).  Each configuration is drawn in
// several runs (5 of 60 frames by default); naming configurations ("every
// effect on") draws only those, a level's rows included where the name
// begins its row.  The figures are the median run, the range
// of the runs, the median frame, the processor time per frame of the whole
// process (all of the renderer's threads) and the longest frame.  Mesa's
// software renderer with several threads sometimes stops for seconds: a run
// with a frame ten times the median frame and over a quarter of a second is
// reported as stalled.  The renderer's thread count is its own default
// unless LP_NUM_THREADS says otherwise.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include <GL/gl.h>

#include "kov/core/profiler.h"
#include "kov/datafile/parser.h"
#include "kov/gl/mesh.h"
#include "kov/input/binary_control.h"
#include "kov/input/smooth_control.h"
#include "kov/io/buffered.h"
#include "kov/io/file.h"
#include "kov/window/app_window.h"
#include "kov/window/opengl_context.h"
#include "kov/window/screen_display.h"

#include "game/stand_in/stand_in_host.h"
#include "game/world/background.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/level.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/resources.h"
#include "game/world/world.h"
#include "game/world/world_host.h"

namespace fs = std::filesystem;

namespace {

const unsigned width = 800;
const unsigned height = 600;

using BenchHost = StandIn::PackHost;

// Ten columns of twenty rows, 200 bricks, in the rainbow's colours.
std::unique_ptr<World> make_world(BenchHost &host)
{
	std::unique_ptr<World> world(new World(host, 24, 26));
	const BrickType &type = *host.resources.get<BrickType>("normal");
	static const char *const colours[] = { "red", "orange", "gold", "green", "cyan", "blue", "violet" };
	for(unsigned row=0; row<20; ++row)
		for(unsigned col=0; col<10; ++col)
		{
			Brick *brick = new Brick(*world, type);
			brick->set_position(Vector3(-10.35+col*2.3, 4.5+row*1.05, 0.5));
			brick->set_color(type.get_color(colours[row%7]));
		}
	new Paddle(*world, *host.resources.get<PaddleType>("normal paddle"));
	world->attach_ball(new Ball(*world, *host.resources.get<BallType>("normal ball")));
	world->set_background(*host.resources.get<Background>("brushed"));
	return world;
}

// The pack's level with the most bricks, with its paddle and ball, as a game
// starts it.
std::unique_ptr<World> make_largest_level(BenchHost &host, std::string &name)
{
	const Level *largest = nullptr;
	for(const std::string &n: host.resources.get_names<Level>())
	{
		const Level *level = host.resources.get<Level>(n);
		if(!largest || level->get_bricks().size()>largest->get_bricks().size())
		{
			largest = level;
			name = n;
		}
	}
	if(!largest)
		throw std::runtime_error("The pack holds no level");
	std::unique_ptr<World> world(largest->create_world(host));
	new Paddle(*world, *host.resources.get<PaddleType>("normal paddle"));
	world->attach_ball(new Ball(*world, *host.resources.get<BallType>("normal ball")));
	world->set_background(*host.resources.get<Background>("brushed"));
	return world;
}

// Lets the bricks settle and go to rest, as they do in play.
void settle(World &world)
{
	for(unsigned i=0; i<50; ++i)
		world.tick(Kov::Time::msec*10);
}

double cpu_seconds()
{
	timespec ts;
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
	return ts.tv_sec+ts.tv_nsec*1e-9;
}

double median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	std::size_t n = values.size();
	return (n%2 ? values[n/2] : (values[n/2-1]+values[n/2])/2);
}

void measure(World *world, Kov::OpenGLContext &context, unsigned frames, unsigned runs, const std::string &what)
{
	using Clock = std::chrono::steady_clock;

	settle(*world);
	auto frame = [&] {
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		world->render();
		context.swap_buffers();
	};
	for(unsigned i=0; i<10; ++i)
		frame();
	glFinish();

	std::vector<double> run_fps;
	std::vector<double> run_longest;
	std::vector<double> frame_times;
	double cpu = 0;
	for(unsigned r=0; r<runs; ++r)
	{
		double cpu_start = cpu_seconds();
		Clock::time_point start = Clock::now();
		Clock::time_point last = start;
		double longest = 0;
		for(unsigned i=0; i<frames; ++i)
		{
			frame();
			if(i+1==frames)
				glFinish();
			Clock::time_point now = Clock::now();
			double t = std::chrono::duration<double>(now-last).count();
			frame_times.push_back(t);
			longest = std::max(longest, t);
			last = now;
		}
		cpu += cpu_seconds()-cpu_start;
		run_fps.push_back(frames/std::chrono::duration<double>(last-start).count());
		run_longest.push_back(longest);
	}

	double median_frame = median(frame_times);
	std::printf("%-52s %6.1f frames/s (runs %5.1f to %5.1f)  median frame %6.2f ms  cpu %6.2f ms/frame  longest %7.1f ms\n",
		what.c_str(), median(run_fps), *std::min_element(run_fps.begin(), run_fps.end()), *std::max_element(run_fps.begin(), run_fps.end()),
		median_frame*1000, cpu*1000/(frames*runs), *std::max_element(run_longest.begin(), run_longest.end())*1000);
	for(unsigned r=0; r<runs; ++r)
		if(run_longest[r]>0.25 && run_longest[r]>10*median_frame)
			std::printf("    run %u stalled: a frame of %.2f s (the run's rate %.1f frames/s)\n", r+1, run_longest[r], run_fps[r]);
	std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
try
{
	fs::path root = (argc>1 ? argv[1] : "data");
	unsigned frames = std::max(argc>2 ? std::atoi(argv[2]) : 60, 1);
	unsigned runs = std::max(argc>3 ? std::atoi(argv[3]) : 5, 1);

	Kov::ScreenDisplay display((std::string()));
	Kov::AppWindow window(display, width, height, false);
	window.show();
	Kov::OpenGLContextOptions options;
	options.alpha = true;
	Kov::OpenGLContext context(window, options);
	glViewport(0, 0, width, height);
	glEnable(GL_DEPTH_TEST);
	glDepthFunc(GL_LEQUAL);
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnable(GL_CULL_FACE);

	BenchHost host;
	host.settings.sfx_enabled = false;
	host.resources.set_silent(true);
	host.resources.set_window(window);
	// As the game loads its pack, from its working folder.
	if(chdir(root.c_str())!=0)
		throw std::runtime_error("Can't enter the data folder "+root.string());
	host.resources.load_file("kalvoro.data");
	host.resources.load_directory("data");
	// As the game does with its default settings.
	for(Kov::GL::Mesh *mesh: host.resources.get_list<Kov::GL::Mesh>())
		mesh->use_vertex_buffer(true);

	const char *threads = std::getenv("LP_NUM_THREADS");
	std::printf("LP_NUM_THREADS=%s, %u x %u, 200 bricks, %u runs of %u frames\n", threads ? threads : "(unset)", width, height, runs, frames);
	struct Config
	{
		const char *name;
		bool shaders, glow, reflection, shadows;
	};
	static const Config configs[] = {
		{ "every effect on", true, true, true, true },
		{ "every effect off", false, false, false, false },
		{ "shaders only", true, false, false, false },
		{ "shaders and shadows", true, false, false, true },
		{ "shaders and reflection", true, false, true, false },
		{ "shaders and glow", true, true, false, false },
		{ "every effect but shadows", true, true, true, false },
		{ "every effect but reflection", true, true, false, true },
		{ "every effect but glow", true, false, true, true }
	};
	for(const Config &c: configs)
	{
		if(argc>4 && std::find_if(argv+4, argv+argc, [&](const char *a) { return c.name==std::string(a); })==argv+argc)
			continue;
		host.settings.use_shaders = c.shaders;
		host.settings.glow = c.glow;
		host.settings.reflection = c.reflection;
		host.settings.shadows = c.shadows;
		measure(make_world(host).get(), context, frames, runs, c.name);
	}

	for(bool on: { true, false })
	{
		host.settings.use_shaders = on;
		host.settings.glow = on;
		host.settings.reflection = on;
		host.settings.shadows = on;
		// The effects are made with the World, as the settings say.
		std::string level_name;
		std::unique_ptr<World> level = make_largest_level(host, level_name);
		unsigned bricks = host.resources.get<Level>(level_name)->get_bricks().size();
		std::string what = std::string(on ? "every effect on" : "every effect off")+", level \""+level_name+"\" ("+std::to_string(bricks)+" bricks)";
		if(argc>4 && std::find_if(argv+4, argv+argc, [&](const char *a) { return what.compare(0, std::strlen(a), a)==0; })==argv+argc)
			continue;
		measure(level.get(), context, frames, runs, what);
	}
	return 0;
}
catch(const std::exception &e)
{
	std::fprintf(stderr, "%s\n", e.what());
	return 1;
}

// Time to load the bundled data pack into the game's resource collection as
// the game does at start-up: "kalvoro.data", then the "data" folder, then
// the meshes moved into vertex buffers, with a window, an OpenGL context and
// a sound device (OpenAL's own choice; ALSOFT_DRIVERS=null for none).  Needs
// an X server (for example xvfb-run); prints the median over the runs and
// the first run apart, which pays for the file cache and the driver's
// first compilations.
//
//   bench_pack_load [data folder] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "bench/game_window.h"
#include "game/world/resources.h"
#include "kov/al/context.h"
#include "kov/al/device.h"
#include "kov/core/exception.h"
#include "kov/gl/mesh.h"
#include "kov/window/app_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double load_once(Kov::AppWindow &window, bool silent)
{
	Clock::time_point start = Clock::now();
	{
		Resources resources;
		resources.set_silent(silent);
		resources.set_window(window);
		resources.load_file("kalvoro.data");
		resources.load_directory("data");
		for(Kov::GL::Mesh *mesh: resources.get_list<Kov::GL::Mesh>())
			mesh->use_vertex_buffer(true);
		glFinish();
		double seconds = std::chrono::duration<double>(Clock::now()-start).count();
		return seconds;
	}
}

} // namespace

int main(int argc, char **argv)
{
	std::string folder = (argc>1 ? argv[1] : KOV_DATA_DIR);
	unsigned runs = (argc>2 ? std::atoi(argv[2]) : 10);
	std::filesystem::current_path(folder);

	try
	{
		GameWindow game_window;
		Kov::AppWindow &window = game_window.window;

		std::unique_ptr<Kov::AL::Device> al_device;
		std::unique_ptr<Kov::AL::Context> al_context;
		try
		{
			al_device.reset(new Kov::AL::Device);
			al_context.reset(new Kov::AL::Context(*al_device));
		}
		catch(const Kov::Exception &)
		{
			al_context.reset();
			al_device.reset();
		}

		double first = load_once(window, !al_context);
		std::vector<double> times;
		for(unsigned i=0; i<runs; ++i)
			times.push_back(load_once(window, !al_context));
		std::sort(times.begin(), times.end());
		std::printf("pack load%s: first %.3f s; then median %.3f s, fastest %.3f s, slowest %.3f s over %u runs\n",
		            al_context ? "" : " (silent)", first, times[times.size()/2], times.front(), times.back(), runs);
	}
	catch(const std::exception &e)
	{
		std::fprintf(stderr, "%s\n", e.what());
		return 1;
	}
	return 0;
}

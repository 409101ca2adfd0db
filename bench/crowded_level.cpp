// Loads a crowded level file, builds its World and steps it 100 times at the
// default physics quality, each case in a process of its own, and prints the
// time of the load (and of its overlap check), of the steps, the slowest
// step and the peak memory.  The cases: 4096 bricks on one spot, spread
// without overlap over a 150 x 90 field, in groups of as many as may overlap,
// in a 16 x 16 x 16 block at half their size apart, 0.979 apart or touching
// with gravity 1000; long brick types laid in crossing grids, on one layer
// or touching on two; 100 bricks of a type that bursts into 1000 pieces,
// all broken at once; and 100 bricks bursting into 8 pieces of a type that
// bursts again, the bricks broken at once and their pieces in the next step.
// Then the overlap check alone on 4096 boxes of awkward shapes.  Headless:
// no window, no sound.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/stand_in/stand_in_host.h"
#include "game/world/brick_overlap.h"
#include "game/world/level.h"
#include "game/world/random.h"
#include "game/world/world.h"
#include "kov/core/exception.h"
#include "kov/datafile/parser.h"
#include "kov/io/memory.h"

namespace {

const char types[] =
    "ball \"normal ball\" { };\n"
    "paddle \"normal paddle\" { };\n"
    "brick \"normal\" { color \"red\" { color 0.9 0.2 0.1; variation 0.1 0.1 0.1; }; };\n"
    "bonus \"points\" { score 100; };\n"
    "brick \"long\" { size 20 0.5 1; color \"red\" { color 0.9 0.2 0.1; }; };\n"
    "brick \"longest\" { size 600 0.5 1; color \"red\" { color 0.9 0.2 0.1; }; };\n"
    "brick \"dust\" { size 0.1 0.1 0.1; color \"grey\" { }; };\n"
    "brick \"crumbling\" { color \"red\" { }; explode \"dust\" { count 1000; speed 6; timeout 100000; }; };\n"
    "brick \"chip\" { size 0.2 0.2 0.2; color \"grey\" { }; explode \"dust\" { count 1000; speed 6; timeout 100000; }; "
    "};\n"
    "brick \"cracking\" { color \"red\" { }; explode \"chip\" { count 8; speed 6; timeout 100000; }; };\n";

const unsigned brick_count = 4096;

std::string brick(float x, float y, float layer = 0, const char *type = "normal", float angle = 0)
{
	char line[160];
	std::snprintf(line, sizeof(line), "brick \"%s\" { position %.3f %.3f; layer %.3f; angle %.1f; };\n", type, x, y,
		layer, angle);
	return line;
}

std::string one_spot()
{
	std::string text = "size 20 15;\n";
	for(unsigned i=0; i<brick_count; ++i)
		text += brick(0, 8);
	return text;
}

// A 64 x 64 grid, 2.3 units apart across and 1.35 along, clear of the
// paddle's zone.
std::string spread()
{
	std::string text = "size 150 90;\n";
	for(unsigned i=0; i<brick_count; ++i)
		text += brick(-72.45f+(i%64)*2.3f, 3.0f+(i/64)*1.35f);
	return text;
}

// The worst the load lets through: the same grid, with every spot holding
// as many bricks as may overlap at one point.
std::string stacked_groups()
{
	std::string text = "size 150 90;\n";
	unsigned group = Level::Loader::max_overlap;
	for(unsigned i=0; i<brick_count; ++i)
	{
		unsigned spot = i/group;
		text += brick(-72.45f+(spot%64)*2.3f, 3.0f+(spot/64)*1.35f);
	}
	return text;
}

// 16 x 16 x 16 bricks with their centres the given distance apart.
std::string block(float apart, float gravity)
{
	std::string text = "size 60 40;\ngravity "+std::to_string(gravity)+";\n";
	for(unsigned i=0; i<brick_count; ++i)
		text += brick(-8+(i%16)*apart, 4+(i/16%16)*apart, (i/256)*apart);
	return text;
}

std::string half_spaced_block() { return block(0.5f, 1); }
std::string block_0979() { return block(0.979f, 1); }
std::string touching_block() { return block(1, 1000); }

/* Bricks of the 20 x 0.5 type crossing in square tiles of 40 along and 40
across, half a unit apart: every brick crosses the 40 of the other way, 1600
overlapping pairs a tile, never more than two deep. */
std::string long_crossing(unsigned tiles)
{
	std::string text = "size 200 150;\n";
	for(unsigned t=0; t<tiles; ++t)
	{
		float cx = -66+(t%3)*22.0f, cy = 12+(t/3)*22.0f;
		for(unsigned i=0; i<40; ++i)
		{
			text += brick(cx, cy-9.75f+i*0.5f, 0, "long");
			text += brick(cx-9.75f+i*0.5f, cy, 0, "long", 90);
		}
	}
	return text;
}

std::string long_crossing_6() { return long_crossing(6); }
std::string long_crossing_9() { return long_crossing(9); }

// 1024 bricks 600 long along and 1024 across on them, half a unit apart: a
// million pairs that only touch.
std::string longest_crossing()
{
	std::string text = "size 1000 1000;\n";
	for(unsigned i=0; i<1024; ++i)
		text += brick(0, 50+i*0.5f, 0, "longest");
	for(unsigned i=0; i<1024; ++i)
		text += brick(-255.75f+i*0.5f, 350, 1, "longest", 90);
	return text;
}

// Rows of bricks of the type, 4 units apart, over a 150 x 90 field.
std::string bursting(unsigned n, const char *type)
{
	std::string text = "size 150 90;\n";
	for(unsigned i = 0; i < n; ++i)
		text += brick(-70 + (i % 36) * 4.0f, 6 + (i / 36) * 4.0f, 0, type);
	return text;
}

std::string debris()
{
	return bursting(100, "crumbling");
}
std::string debris_chain()
{
	return bursting(100, "cracking");
}

double ms_since(std::chrono::steady_clock::time_point start)
{
	return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now()-start).count();
}

double cpu_ms()
{
	timespec t;
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
	return t.tv_sec*1e3+t.tv_nsec/1e6;
}

// The loader's overlap check again on the bricks the level kept, in
// processor time: unlike the clock it does not count what the rest of a busy
// machine takes.
double overlap_check_ms(const Level &level)
{
	double start = cpu_ms();
	BrickOverlap overlap(Level::Loader::max_overlap, Level::Loader::max_overlap_pairs);
	for(const Level::BrickDef &b: level.get_bricks())
		overlap.add(BrickOverlap::brick_box(*b.type, b.x, b.y, b.layer, b.angle));
	return cpu_ms()-start;
}

// Before each of the first breaks steps every whole brick is broken: the
// level's before the first, a chain's debris before the second.
void run(const char *name, const std::string &text, unsigned breaks)
{
	StandIn::HeadlessHost host;
	host.resources.register_level_keywords();
	host.resources.load(types);
	Random::seed(1);

	auto start = std::chrono::steady_clock::now();
	Level level;
	try
	{
		Kov::IO::Memory mem(text.data(), text.size());
		Kov::DataFile::Parser parser(mem, "crowded.level");
		Level::Loader loader(level, host.resources);
		loader.load(parser);
	}
	catch(const Kov::Exception &e)
	{
		std::printf("%-18s refused after %.2f ms (overlap check %.2f ms processor): %s\n", name, ms_since(start),
			overlap_check_ms(level), e.what());
		return;
	}
	std::unique_ptr<World> world(level.create_world(host));
	double load_ms = ms_since(start);

	// Physics quality 2, the default.
	auto steps = std::chrono::steady_clock::now();
	double slowest = 0, slowest_cpu = 0;
	unsigned most_contacts = 0, most_passed = 0, most_objects = 0;
	for(unsigned i=0; i<100; ++i)
	{
		auto one = std::chrono::steady_clock::now();
		double cpu = cpu_ms();
		if(i < breaks)
			StandIn::break_all_bricks(*world);
		world->tick(Kov::Time::msec*10);
		slowest = std::max(slowest, ms_since(one));
		slowest_cpu = std::max(slowest_cpu, cpu_ms()-cpu);
		most_contacts = std::max(most_contacts, world->get_contact_count());
		most_passed = std::max(most_passed, world->get_pairs_passed_over());
		most_objects = std::max(most_objects, world->get_object_count());
	}
	double step_ms = ms_since(steps);
	double collide_ms = host.profiler.get_scope("collide").total_time/Kov::Time::msec;
	double physics_ms = host.profiler.get_scope("step").total_time/Kov::Time::msec;
	std::printf("%-18s load %.1f ms (overlap check %.2f ms processor), 100 steps %.1f ms (collision search %.1f ms, "
	            "physics %.1f ms),\n"
	            "%-18s slowest step %.1f ms (processor %.1f ms); %u bricks left, %u contacts at most in a step, %u in "
	            "the last,\n"
	            "%-18s %u brick pairs passed over at most, %u objects at most\n",
	            name, load_ms, overlap_check_ms(level), step_ms, collide_ms, physics_ms, "", slowest, slowest_cpu,
	            world->get_bricks_left(), most_contacts, world->get_contact_count(), "", most_passed, most_objects);
}

// Each case in a child, so that its peak memory is its own.
void measure(const char *name, std::string (*make)(), unsigned breaks)
{
	std::fflush(stdout);
	pid_t pid = fork();
	if(pid==0)
	{
		run(name, make(), breaks);
		std::fflush(stdout);
		_exit(0);
	}
	int status = 0;
	struct rusage usage;
	wait4(pid, &status, 0, &usage);
	// The processor time as well: unlike the clock it does not count what
	// the rest of a busy machine takes.
	double cpu = usage.ru_utime.tv_sec+usage.ru_stime.tv_sec+(usage.ru_utime.tv_usec+usage.ru_stime.tv_usec)/1e6;
	std::printf("%-18s peak memory %.1f MB, processor time %.2f s in all\n", name, usage.ru_maxrss/1024.0, cpu);
}

typedef BrickOverlap::Box Box;

Box upright(float x, float y, float z, float sx, float sy, float sz, float angle = 0)
{
	return Box{ x, y, { sx/2, sy/2 }, std::cos(angle), std::sin(angle), z, z+sz };
}

// 4096 boxes of awkward shapes through the overlap check alone: how long it
// takes, and how many it kept before a refusal.
void overlap_shapes()
{
	const struct
	{
		const char *name;
		Box (*make)(unsigned);
	} shapes[] = {
		{ "touching cubes", [](unsigned i) { return upright(i%64, i/64, 0, 0.98f, 0.98f, 0.98f); } },
		// All in one floor cell, none overlapping.
		{ "one thin column", [](unsigned i) { return upright(0, 0, i*0.2f, 0.1f, 0.1f, 0.1f); } },
		{ "longest crossing", [](unsigned i) {
			return i%2 ? upright(0, i/2*0.5f, 0, 600, 0.48f, 0.98f) : upright(i/2*0.5f, 0, 1, 0.48f, 600, 0.98f);
		} },
		{ "long crossing", [](unsigned i) {
			return i%2 ? upright(0, i/2*0.5f, 0, 20, 0.48f, 0.98f) : upright(i/2*0.5f, 0, 0, 0.48f, 20, 0.98f);
		} },
		// Each cube reaches into the slab at a floor of its own.
		{ "slab under cubes", [](unsigned i) {
			return i==4095 ? upright(0, 0, 0, 1000, 1, 1) : upright(-490+i*0.24f, 0, 0.5f+(i%97)*0.004f, 0.2f, 0.2f, 0.98f);
		} },
		{ "turned cubes", [](unsigned i) {
			return upright((i*7919%1000)*0.06f, (i*104729%1000)*0.06f, (i%4)*0.5f, 0.98f, 0.98f, 0.98f, i*0.37f);
		} },
	};
	for(const auto &shape: shapes)
	{
		double start = cpu_ms();
		BrickOverlap overlap(Level::Loader::max_overlap, Level::Loader::max_overlap_pairs);
		unsigned kept = 0;
		BrickOverlap::Result result = BrickOverlap::KEPT;
		for(unsigned i=0; (i<brick_count && result==BrickOverlap::KEPT); ++i)
			if((result = overlap.add(shape.make(i)))==BrickOverlap::KEPT)
				++kept;
		const char *how[] = { "all kept", "refused too deep", "refused for pairs" };
		std::printf("overlap check: %-18s %.2f ms of processor time, %u kept, %u pairs, %s\n", shape.name, cpu_ms()-start, kept,
			overlap.get_pairs(), how[result]);
	}
}

} // namespace

int main(int argc, char **argv)
{
	// A case's name as the argument runs that case alone.
	const struct
	{
		const char *name;
		std::string (*make)();
		unsigned breaks = 0;
	} cases[] = {
	    {"one spot", one_spot},
	    {"spread", spread},
	    {"stacked groups", stacked_groups},
	    {"half-spaced block", half_spaced_block},
	    {"block 0.979 apart", block_0979},
	    {"touching block", touching_block},
	    {"long crossing 6", long_crossing_6},
	    {"long crossing 9", long_crossing_9},
	    {"longest crossing", longest_crossing},
	    {"debris", debris, 1},
	    {"debris chain", debris_chain, 2},
	};
	for(const auto &c: cases)
		if(argc<2 || std::string(argv[1])==c.name)
			measure(c.name, c.make, c.breaks);
	if(argc<2 || std::string(argv[1])=="overlap check")
		overlap_shapes();
	return 0;
}

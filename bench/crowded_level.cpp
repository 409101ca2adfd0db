// Loads a level file of 4096 bricks, builds its World and steps it 100 times
// at the default physics quality, each case in a process of its own, and
// prints the time of the load, of the steps and the peak memory.  The cases:
// every brick on one spot (refused as the load reads it), spread without
// overlap over a 150 x 90 field, and in groups of as many as may overlap.
// Headless: no window, no sound.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/stand_in/stand_in_host.h"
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
	"bonus \"points\" { score 100; };\n";

const unsigned brick_count = 4096;

std::string brick(float x, float y)
{
	char line[80];
	std::snprintf(line, sizeof(line), "brick \"normal\" { position %.3f %.3f; };\n", x, y);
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

double ms_since(std::chrono::steady_clock::time_point start)
{
	return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now()-start).count();
}

void run(const char *name, const std::string &text)
{
	KovTest::HeadlessHost host;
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
		std::printf("%-16s refused after %.2f ms: %s\n", name, ms_since(start), e.what());
		return;
	}
	std::unique_ptr<World> world(level.create_world(host));
	double load_ms = ms_since(start);

	// Physics quality 2, the default.
	auto steps = std::chrono::steady_clock::now();
	for(unsigned i=0; i<100; ++i)
		world->tick(Kov::Time::msec*10);
	double step_ms = ms_since(steps);
	double collide_ms = host.profiler.get_scope("collide").total_time/Kov::Time::msec;
	double physics_ms = host.profiler.get_scope("step").total_time/Kov::Time::msec;
	std::printf("%-16s load %.1f ms, 100 steps %.1f ms (collision search %.1f ms, physics %.1f ms), total %.1f ms;\n"
		"%-16s %u bricks left, %u contacts in the last step\n",
		name, load_ms, step_ms, collide_ms, physics_ms, load_ms+step_ms, "", world->get_bricks_left(), world->get_contact_count());
}

// Each case in a child, so that its peak memory is its own.
void measure(const char *name, std::string (*make)())
{
	std::fflush(stdout);
	pid_t pid = fork();
	if(pid==0)
	{
		run(name, make());
		std::fflush(stdout);
		_exit(0);
	}
	int status = 0;
	struct rusage usage;
	wait4(pid, &status, 0, &usage);
	// The processor time as well: unlike the clock it does not count what
	// the rest of a busy machine takes.
	double cpu = usage.ru_utime.tv_sec+usage.ru_stime.tv_sec+(usage.ru_utime.tv_usec+usage.ru_stime.tv_usec)/1e6;
	std::printf("%-16s peak memory %.1f MB, processor time %.2f s in all\n", name, usage.ru_maxrss/1024.0, cpu);
}

} // namespace

int main(int argc, char **argv)
{
	// A case's name as the argument runs that case alone.
	const struct
	{
		const char *name;
		std::string (*make)();
	} cases[] = { { "one spot", one_spot }, { "spread", spread }, { "stacked groups", stacked_groups } };
	for(const auto &c: cases)
		if(argc<2 || std::string(argv[1])==c.name)
			measure(c.name, c.make);
	return 0;
}

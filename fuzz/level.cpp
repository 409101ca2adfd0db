// Loads arbitrary bytes as a level file (the text syntax, and the binary one
// after a "__bin" switch) against a small headless collection, builds its
// World, steps it with every brick kept inside the play box, and saves the
// level again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>

#include "game/stand_in/stand_in_host.h"
#include "game/world/brick.h"
#include "game/world/level.h"
#include "game/world/random.h"
#include "game/world/world.h"
#include "kov/core/exception.h"
#include "kov/datafile/parser.h"
#include "kov/datafile/writer.h"
#include "kov/io/memory.h"

namespace {

const char types[] =
	"ball \"normal ball\" { };\n"
	"paddle \"normal paddle\" { };\n"
	"color_scheme \"basic\" { color \"red\" { color 1 0 0; variation 0.1 0 0; }; color \"green\" { }; };\n"
	"brick \"chip\" { size 0.3 0.3 0.3; color \"c\" { }; };\n"
	"brick \"a\" { color_scheme \"basic\"; durability 2; explode \"chip\" { count 3; timeout 0.1; }; };\n"
	"brick \"b\" { size 2 0.5 1; indestructible true; color \"blue\" { color 0 0 1; }; };\n"
	"bonus \"points\" { score 10; };\n"
	"bonus \"timed\" { duration 0.05; gravity 0.5; quake 1; fill_bonus \"points\"; };\n"
	"bonus \"zero\" { probability 0; new_ball \"normal ball\"; };\n";

StandIn::HeadlessHost &host()
{
	static StandIn::HeadlessHost *h = []{
		StandIn::HeadlessHost *made = new StandIn::HeadlessHost;
		made->resources.register_level_keywords();
		made->resources.load(types);
		return made;
	}();
	return *h;
}

void load(Level &level, const std::string &data)
{
	Kov::IO::Memory mem(data.data(), data.size());
	Kov::DataFile::Parser parser(mem, "fuzz.level");
	Level::Loader loader(level, host().resources);
	loader.load(parser);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	Level level;
	try
	{
		load(level, std::string(reinterpret_cast<const char *>(data), size));
	}
	catch(const Kov::Exception &)
	{
		return 0;
	}

	// Every level that loads saves, and what it saves loads again.
	std::list<Kov::DataFile::Statement> st;
	std::string written;
	try
	{
		level.save(st, host().resources);
		Kov::IO::Memory out(written);
		Kov::DataFile::Writer writer(out);
		writer.set_binary(true);
		for(const Kov::DataFile::Statement &s: st)
			writer.write(s);
		Level again;
		load(again, written);
	}
	catch(const Kov::Exception &e)
	{
		std::fprintf(stderr, "A loaded level failed to save or reload: %s\n", e.what());
		std::abort();
	}

	Random::seed(size);
	try
	{
		std::unique_ptr<World> world(level.create_world(host()));
		for(unsigned i=0; i<5; ++i)
		{
			world->tick(Kov::Time::msec*20);
			// Beyond the play box the physics flings a brick ever faster.
			for(const Object *obj: world->get_objects())
				if(const Brick *b = dynamic_cast<const Brick *>(obj))
					if(!world->in_play_box(b->get_position()))
					{
						std::fprintf(stderr, "A brick left the play box\n");
						std::abort();
					}
		}
	}
	catch(const Kov::Exception &)
	{ }
	return 0;
}

// Reads arbitrary bytes as the settings file "conf" and as the score file
// "score", through their own loaders, and writes what was read back out.
// Errors are fine; crashes, hangs and undefined behaviour are not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/app/high_scores.h"
#include "game/app/settings.h"
#include "kov/core/exception.h"
#include "kov/datafile/parser.h"
#include "kov/io/memory.h"

namespace {

// True when the whole input loaded.
template<typename T>
bool load(T &object, const std::string &bytes)
{
	bool loaded = false;
	try
	{
		Kov::IO::Memory in(bytes.data(), bytes.size());
		Kov::DataFile::Parser parser(in, "fuzz");
		typename T::Loader loader(object);
		loader.load(parser);
		loaded = true;
	}
	catch(const Kov::Exception &)
	{ }

	std::string out;
	Kov::IO::Memory mem(out);
	object.write(mem);
	return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	std::string bytes(reinterpret_cast<const char *>(data), size);
	Settings settings;
	// A file that loads whole is held within the bounds the game runs with.
	if(load(settings, bytes) &&
	   (settings.width==0 || settings.height==0 || settings.width>Settings::max_side ||
	    settings.height>Settings::max_side || settings.shadow_quality>Settings::max_shadow_quality ||
	    settings.speed>Settings::max_speed || settings.sensitivity>Settings::max_speed))
		__builtin_trap();
	HighScores scores;
	load(scores, bytes);
	return 0;
}

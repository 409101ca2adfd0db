// Decodes arbitrary bytes as an Ogg Vorbis block, streamed and whole.
#include <cstddef>
#include <cstdint>

#include "kov/al/sound.h"
#include "kov/core/exception.h"

// The decoder library itself loses a few bytes on some headers it refuses.
extern "C" const char *__lsan_default_suppressions()
{
	return "leak:libvorbisfile.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	try
	{
		Kov::AL::Sound sound;
		sound.open_memory(data, size);
		char buf[4096];
		while(sound.read(buf, sizeof(buf))) { }
		sound.rewind();
		sound.read_all();
	}
	catch(const Kov::Exception &)
	{ }
	return 0;
}

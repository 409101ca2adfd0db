/*
 * Owns one OpenAL buffer name for its lifetime and fills it with PCM, either raw or from a Sound
 * decoded whole, from a file or from a data-file string.
 */
#include "kov/al/buffer.h"

#include "kov/al/generate_name.h"
#include "kov/al/sound.h"

namespace Kov {
namespace AL {

Buffer::Buffer():
	id(generate_name(alGenBuffers, "Couldn't create OpenAL buffer"))
{ }

Buffer::~Buffer()
{
	alDeleteBuffers(1, &id);
}

void Buffer::data(ALenum format, const void *pcm, unsigned size, unsigned freq)
{
	alBufferData(id, format, pcm, size, freq);
}

void Buffer::data(const Sound &sound)
{
	data(sound.get_format(), sound.get_data(), sound.get_size(), sound.get_freq());
}

void Buffer::load_data(const std::string &fn)
{
	Sound sound;
	sound.load_file(fn);
	data(sound);
}


Buffer::Loader::Loader(Buffer &b):
	buf(b)
{
	add("sound_data", &Loader::sound_data);
}

void Buffer::Loader::sound_data(const std::string &ogg)
{
	Sound sound;
	// Decoding finishes within this call, so the string need only outlive it.
	sound.load_memory(ogg.data(), ogg.size());
	buf.data(sound);
}

} // namespace AL
} // namespace Kov

// One OpenAL buffer holding a piece of PCM, filled from raw samples or from
// a decoded Ogg Vorbis sound.
#ifndef KOV_AL_BUFFER_H_
#define KOV_AL_BUFFER_H_

#include <string>

#include <AL/al.h>

#include "kov/datafile/loader.h"

namespace Kov {
namespace AL {

class Sound;

class Buffer
{
public:
	// Fills a buffer from a data-file block: "sound_data" holds a whole Ogg
	// Vorbis file in its one string.
	class Loader: public DataFile::Loader
	{
	private:
		Buffer &buf;

	public:
		explicit Loader(Buffer &);

	private:
		void sound_data(const std::string &);
	};

private:
	ALuint id;

public:
	Buffer();
	~Buffer();

	Buffer(const Buffer &) = delete;
	Buffer &operator=(const Buffer &) = delete;

	ALuint get_id() const { return id; }

	void data(ALenum format, const void *pcm, unsigned size, unsigned freq);
	void data(const Sound &);
	void load_data(const std::string &);
};

} // namespace AL
} // namespace Kov

#endif

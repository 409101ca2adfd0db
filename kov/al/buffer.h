// One OpenAL buffer holding a piece of PCM, filled from raw samples or from
// a decoded Ogg Vorbis sound.
#ifndef KOV_AL_BUFFER_H_
#define KOV_AL_BUFFER_H_

#include <string>

#include <AL/al.h>

namespace Kov {
namespace AL {

class Sound;

class Buffer
{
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

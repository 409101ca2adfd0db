// Plays a long sound through one source without decoding it whole: a short
// queue of small buffers is refilled from the sound on every tick.
#ifndef KOV_AL_STREAMER_H_
#define KOV_AL_STREAMER_H_

#include <list>
#include <memory>
#include <vector>

namespace Kov {
namespace AL {

class Buffer;
class Sound;
class Source;

class Streamer
{
private:
	Source &source;
	Sound *sound;
	std::list<std::unique_ptr<Buffer>> buffers;
	std::vector<char> scratch;

public:
	explicit Streamer(Source &);
	~Streamer();

	Streamer(const Streamer &) = delete;
	Streamer &operator=(const Streamer &) = delete;

	// The sound stays the caller's; it may be deleted once it reports its end
	// after a tick, or after stop.
	void play(Sound *);
	void tick();
	void stop();
};

} // namespace AL
} // namespace Kov

#endif

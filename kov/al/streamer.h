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
	// Matches the source's queue, oldest first.
	std::list<std::unique_ptr<Buffer>> buffers;
	// What the queued buffers hold, which a new sound must match to join
	// them.
	int queued_format;
	unsigned queued_freq;
	std::vector<char> scratch;

public:
	explicit Streamer(Source &);
	~Streamer();

	Streamer(const Streamer &) = delete;
	Streamer &operator=(const Streamer &) = delete;

	// The sound stays the caller's; it may be deleted once it reports its end
	// after a tick, or after stop.
	// A sound of another format or rate than the one still queued starts
	// once the queue has played out.
	void play(Sound *);
	// Refills the queue; a source that stopped because its queue ran dry
	// while it still had data to play is started again.
	void tick();
	void stop();

private:
	void fill_queue();
};

} // namespace AL
} // namespace Kov

#endif

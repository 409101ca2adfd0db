#include "kov/al/streamer.h"

#include <algorithm>

#include "kov/al/buffer.h"
#include "kov/al/sound.h"
#include "kov/al/source.h"

namespace Kov {
namespace AL {

namespace {

const unsigned max_queued = 4;

// About a quarter second of stereo per chunk, within bounds that keep an
// absurd sample rate from stalling the stream or taking much memory.
const unsigned min_chunk = 4096;
const unsigned max_chunk = 256*1024;

unsigned chunk_size(unsigned freq)
{
	return std::clamp(freq&~15u, min_chunk, max_chunk);
}

}

Streamer::Streamer(Source &s):
	source(s),
	sound(nullptr),
	queued_format(0),
	queued_freq(0)
{ }

Streamer::~Streamer()
{
	source.stop();
	source.clear_buffer();
}

void Streamer::play(Sound *s)
{
	sound = s;
	tick();
	// Playing a source that already plays starts its queue over, and the
	// chunks of a previous sound still queued would be heard twice.
	if(source.get_state()!=AL_PLAYING && !buffers.empty())
		source.play();
}

void Streamer::tick()
{
	// Taken before the processed count: a source that stops in between is
	// found stopped on the next tick, never restarted over buffers it has
	// already played.
	bool stopped = (source.get_state()==AL_STOPPED);

	for(int n = source.get_buffers_processed(); (n>0 && !buffers.empty()); --n)
	{
		source.unqueue_buffer(*buffers.front());
		buffers.pop_front();
	}

	if(sound)
		fill_queue();

	// A queue that ran dry during a long frame stopped the source; what was
	// queued since must still be heard, from where the sound left off.
	if(stopped && !buffers.empty())
		source.play();
}

void Streamer::fill_queue()
{
	// OpenAL refuses buffers of another format or rate than those already
	// queued, so a sound of a new kind waits for the old queue to drain.
	if(!buffers.empty() && (sound->get_format()!=queued_format || sound->get_freq()!=queued_freq))
		return;

	unsigned chunk = chunk_size(sound->get_freq());
	if(scratch.size()<chunk)
		scratch.resize(chunk);

	while(buffers.size()<max_queued)
	{
		unsigned pos = 0;
		while(pos<chunk)
		{
			unsigned len = sound->read(scratch.data()+pos, chunk-pos);
			if(!len)
				break;
			pos += len;
		}
		if(!pos)
			break;

		std::unique_ptr<Buffer> buf(new Buffer);
		buf->data(sound->get_format(), scratch.data(), pos, sound->get_freq());
		source.queue_buffer(*buf);
		buffers.push_back(std::move(buf));
		queued_format = sound->get_format();
		queued_freq = sound->get_freq();
	}

	if(sound->eof())
		sound = nullptr;
}

void Streamer::stop()
{
	sound = nullptr;
	source.stop();
}

} // namespace AL
} // namespace Kov

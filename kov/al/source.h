// One OpenAL source: a voice that plays a buffer, or a queue of buffers,
// at a position.
#ifndef KOV_AL_SOURCE_H_
#define KOV_AL_SOURCE_H_

#include <vector>

#include <AL/al.h>

namespace Kov {
namespace AL {

class Buffer;

class Source
{
private:
	ALuint id;

public:
	Source();
	~Source();

	Source(const Source &) = delete;
	Source &operator=(const Source &) = delete;

	ALuint get_id() const { return id; }

	void play();
	void pause();
	void stop();
	void rewind();

	void set_buffer(const Buffer &);
	// Detaches every buffer, queued ones included.
	void clear_buffer();
	void set_looping(bool);
	void set_gain(float);
	void set_rolloff_factor(float);
	void set_position(float, float, float);

	void queue_buffer(const Buffer &);
	// Removes the oldest processed buffer, which callers keep track of as the
	// front of their own queue.
	void unqueue_buffer(const Buffer &);
	void queue_buffers(const std::vector<Buffer *> &);
	void unqueue_buffers(const std::vector<Buffer *> &);
	int get_buffers_processed() const;
	int get_buffers_queued() const;
	ALint get_state() const;

	void set_attribute(ALenum, float);
	void set_attribute(ALenum, int);
	void set_attribute(ALenum, float, float, float);
	void set_attribute(ALenum, const float *);
	void get_attribute(ALenum, float *) const;
	void get_attribute(ALenum, int *) const;
};

} // namespace AL
} // namespace Kov

#endif

/*
 * Wraps one OpenAL source name, generated on construction and deleted on destruction; each method
 * passes straight to the matching OpenAL call on that name, for playback, buffer binding, queuing
 * and state queries.
 */
#include "kov/al/source.h"

#include "kov/al/buffer.h"
#include "kov/al/generate_name.h"

namespace Kov {
namespace AL {

Source::Source():
	id(generate_name(alGenSources, "Couldn't create OpenAL source"))
{ }

Source::~Source()
{
	alDeleteSources(1, &id);
}

void Source::play()
{
	alSourcePlay(id);
}

void Source::pause()
{
	alSourcePause(id);
}

void Source::stop()
{
	alSourceStop(id);
}

void Source::rewind()
{
	alSourceRewind(id);
}

void Source::set_buffer(const Buffer &buf)
{
	alSourcei(id, AL_BUFFER, buf.get_id());
}

void Source::clear_buffer()
{
	alSourcei(id, AL_BUFFER, 0);
}

void Source::set_looping(bool l)
{
	alSourcei(id, AL_LOOPING, l ? AL_TRUE : AL_FALSE);
}

void Source::set_gain(float g)
{
	alSourcef(id, AL_GAIN, g);
}

void Source::set_rolloff_factor(float f)
{
	alSourcef(id, AL_ROLLOFF_FACTOR, f);
}

void Source::set_position(float x, float y, float z)
{
	alSource3f(id, AL_POSITION, x, y, z);
}

void Source::queue_buffer(const Buffer &buf)
{
	// The call takes an array of names, so the single name is copied into a local it can point at.
	ALuint name = buf.get_id();
	alSourceQueueBuffers(id, 1, &name);
}

void Source::unqueue_buffer(const Buffer &buf)
{
	ALuint name = buf.get_id();
	alSourceUnqueueBuffers(id, 1, &name);
}

namespace {

// Collects the buffers' OpenAL names in order for the batch calls; every pointer must be non-null.
std::vector<ALuint> names_of(const std::vector<Buffer *> &bufs)
{
	std::vector<ALuint> names;
	names.reserve(bufs.size());
	for(const Buffer *b: bufs)
		names.push_back(b->get_id());
	return names;
}

}

void Source::queue_buffers(const std::vector<Buffer *> &bufs)
{
	std::vector<ALuint> names = names_of(bufs);
	// The names are queued in the vector's order, which becomes their play order.
	alSourceQueueBuffers(id, names.size(), names.data());
}

void Source::unqueue_buffers(const std::vector<Buffer *> &bufs)
{
	std::vector<ALuint> names = names_of(bufs);
	// OpenAL writes the names of the buffers it removed into this array rather than reading it, so
	// only the count matters; the oldest processed ones go.
	alSourceUnqueueBuffers(id, names.size(), names.data());
}

int Source::get_buffers_processed() const
{
	// Stays zero if the query fails, so callers then see no processed buffers.
	ALint n = 0;
	alGetSourcei(id, AL_BUFFERS_PROCESSED, &n);
	return n;
}

int Source::get_buffers_queued() const
{
	ALint n = 0;
	alGetSourcei(id, AL_BUFFERS_QUEUED, &n);
	return n;
}

ALint Source::get_state() const
{
	ALint state = 0;
	alGetSourcei(id, AL_SOURCE_STATE, &state);
	return state;
}

void Source::set_attribute(ALenum attr, float v)
{
	alSourcef(id, attr, v);
}

void Source::set_attribute(ALenum attr, int v)
{
	alSourcei(id, attr, v);
}

void Source::set_attribute(ALenum attr, float x, float y, float z)
{
	alSource3f(id, attr, x, y, z);
}

void Source::set_attribute(ALenum attr, const float *v)
{
	alSourcefv(id, attr, v);
}

void Source::get_attribute(ALenum attr, float *v) const
{
	alGetSourcef(id, attr, v);
}

void Source::get_attribute(ALenum attr, int *v) const
{
	alGetSourcei(id, attr, v);
}

} // namespace AL
} // namespace Kov

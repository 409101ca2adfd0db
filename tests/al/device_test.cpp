/*
 * Exercises the OpenAL wrappers on the null output device. Opening a device, making and releasing
 * a context, and failing to create objects without one are covered. So are source attributes,
 * buffer queues, and filling buffers from generated Ogg Vorbis data. Most tests hold a NullOutput
 * for their whole run, so a context is current while sources and buffers exist.
 */
#include <gtest/gtest.h>

#include "kov/al/buffer.h"
#include "kov/al/context.h"
#include "kov/al/device.h"
#include "kov/al/sound.h"
#include "kov/al/source.h"
#include "kov/core/exception.h"

#include "../error_text.h"
#include "../io/temp_dir.h"
#include "ogg_fixture.h"

using namespace Kov;
using namespace Kov::AL;
using KovTest::encode_ogg;

namespace {

ALint buffer_value(const Buffer &buf, ALenum param)
{
	ALint v = -1;
	alGetBufferi(buf.get_id(), param, &v);
	return v;
}

}

TEST(Device, OpeningAndReleasing)
{
	// A device name that does not exist is reported by an exception and not by a null device.
	EXPECT_EQ("Couldn't get OpenAL device", error_text<Exception>([]{ Device("no such output device"); }));

	Device dev;
	{
		Context ctx(dev);
		// Constructing the context makes it the current one.
		EXPECT_EQ(ctx.get_context(), alcGetCurrentContext());
	}
	// The context let go of being current before it went.
	EXPECT_EQ(nullptr, alcGetCurrentContext());
	EXPECT_EQ(ALC_NO_ERROR, alcGetError(dev.get_device()));

	// Without a current context nothing can be created, and that is said.
	EXPECT_EQ("Couldn't create OpenAL source", error_text<Exception>([]{ Source(); }));
	EXPECT_EQ("Couldn't create OpenAL buffer", error_text<Exception>([]{ Buffer(); }));
}

class AlObjects: public testing::Test
{
protected:
	KovTest::NullOutput output;
};

// Each setter is read back through the wrapper or directly from OpenAL. For vectors, one component
// is checked.
TEST_F(AlObjects, SourceSettingsReachOpenAL)
{
	Source src;
	Buffer buf;
	std::string ogg = encode_ogg(1, 8000, 800);
	Sound sound;
	sound.load_memory(ogg.data(), ogg.size());
	buf.data(sound);

	src.set_gain(0.25f);
	src.set_rolloff_factor(0.0f);
	src.set_position(1.0f, 2.0f, 3.0f);
	src.set_looping(true);
	src.set_buffer(buf);

	float f = -1;
	src.get_attribute(AL_GAIN, &f);
	EXPECT_FLOAT_EQ(0.25f, f);
	src.get_attribute(AL_ROLLOFF_FACTOR, &f);
	EXPECT_FLOAT_EQ(0.0f, f);
	float pos[3] = { };
	alGetSourcefv(src.get_id(), AL_POSITION, pos);
	EXPECT_FLOAT_EQ(2.0f, pos[1]);
	int i = -1;
	src.get_attribute(AL_LOOPING, &i);
	EXPECT_EQ(AL_TRUE, i);
	src.get_attribute(AL_BUFFER, &i);
	EXPECT_EQ(static_cast<int>(buf.get_id()), i);
	// A buffer is attached, but the source has never played, so it stays in its initial state.
	EXPECT_EQ(AL_INITIAL, src.get_state());

	// The generic setter is used with a float, an int, three floats, and an array of three floats.
	src.set_attribute(AL_PITCH, 2.0f);
	src.set_attribute(AL_LOOPING, 0);
	src.set_attribute(AL_VELOCITY, 4.0f, 5.0f, 6.0f);
	const float dir[3] = {0.0f, 1.0f, 0.0f};
	src.set_attribute(AL_DIRECTION, dir);
	src.get_attribute(AL_PITCH, &f);
	EXPECT_FLOAT_EQ(2.0f, f);
	src.get_attribute(AL_LOOPING, &i);
	EXPECT_EQ(AL_FALSE, i);
	alGetSourcefv(src.get_id(), AL_VELOCITY, pos);
	EXPECT_FLOAT_EQ(6.0f, pos[2]);
	alGetSourcefv(src.get_id(), AL_DIRECTION, pos);
	EXPECT_FLOAT_EQ(1.0f, pos[1]);

	// Clearing the buffer leaves buffer name 0 attached.
	src.clear_buffer();
	src.get_attribute(AL_BUFFER, &i);
	EXPECT_EQ(0, i);
}

TEST_F(AlObjects, QueuedBuffers)
{
	std::string ogg = encode_ogg(2, 22050, 2000);
	Sound sound;
	sound.load_memory(ogg.data(), ogg.size());
	Buffer a, b, c;
	for(Buffer *buf: {&a, &b, &c})
		buf->data(sound);

	Source src;
	// Queueing a list and queueing one buffer add up in the order given, a then b then c.
	src.queue_buffers({&a, &b});
	src.queue_buffer(c);
	EXPECT_EQ(3, src.get_buffers_queued());
	EXPECT_EQ(0, src.get_buffers_processed());

	// A source stopped while playing has played out its queue.
	src.play();
	src.stop();
	EXPECT_EQ(AL_STOPPED, src.get_state());
	EXPECT_EQ(3, src.get_buffers_processed());
	// Buffers are unqueued in the order they were queued: a first, then b and c together.
	src.unqueue_buffer(a);
	src.unqueue_buffers({&b, &c});
	EXPECT_EQ(0, src.get_buffers_queued());
}

struct BufferCase
{
	unsigned channels;
	unsigned rate;
};

class BufferFill: public testing::TestWithParam<BufferCase>
{
protected:
	KovTest::NullOutput output;
};

TEST_P(BufferFill, TakesTheSoundsFormat)
{
	const BufferCase &c = GetParam();
	TempDir dir;
	// Each case writes its own file into a fresh temporary directory.
	dir.write("fx.ogg", encode_ogg(c.channels, c.rate, 1500));
	std::string fn = dir/"fx.ogg";

	Buffer from_file;
	from_file.load_data(fn);
	EXPECT_EQ(static_cast<ALint>(c.rate), buffer_value(from_file, AL_FREQUENCY));
	EXPECT_EQ(static_cast<ALint>(c.channels), buffer_value(from_file, AL_CHANNELS));
	EXPECT_EQ(16, buffer_value(from_file, AL_BITS));
	// 1500 frames of 16-bit samples: 3000 bytes for mono, 6000 for stereo.
	EXPECT_EQ(static_cast<ALint>(1500*c.channels*2), buffer_value(from_file, AL_SIZE));

	// A failed load leaves what the buffer held.
	EXPECT_EQ("Could not open ogg vorbis file "+dir/"none.ogg", error_text<Exception>([&]{ from_file.load_data(dir/"none.ogg"); }));
	// Same rate, but three channels, which the loader refuses.
	dir.write("three.ogg", encode_ogg(3, c.rate, 100));
	std::string three = dir/"three.ogg";
	EXPECT_EQ("Unsupported number of channels", error_text<Exception>([&]{ from_file.load_data(three); }));
	EXPECT_EQ(static_cast<ALint>(1500*c.channels*2), buffer_value(from_file, AL_SIZE));
}

INSTANTIATE_TEST_SUITE_P(Channels, BufferFill, testing::Values(BufferCase{1, 11025}, BufferCase{2, 44100}),
	[](const testing::TestParamInfo<BufferCase> &info) { return info.param.channels==1 ? "Mono" : "Stereo"; });

TEST_F(AlObjects, BufferNeedsDecodedData)
{
	std::string ogg = encode_ogg(1, 8000, 100);
	Sound sound;
	// open_memory only opens the stream without decoding it, so the buffer has no data to take.
	sound.open_memory(ogg.data(), ogg.size());
	Buffer buf;
	EXPECT_EQ("Data has not been loaded", error_text<Exception>([&]{ buf.data(sound); }));

	const short pcm[4] = {0, 100, -100, 0};
	// Four shorts are 8 bytes; as stereo that is two frames.
	buf.data(AL_FORMAT_STEREO16, pcm, sizeof(pcm), 22050);
	EXPECT_EQ(8, buffer_value(buf, AL_SIZE));
	EXPECT_EQ(22050, buffer_value(buf, AL_FREQUENCY));
}

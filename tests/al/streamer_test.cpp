#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <AL/alext.h>

#include "kov/al/sound.h"
#include "kov/al/source.h"
#include "kov/al/streamer.h"

#include "ogg_fixture.h"

using namespace Kov::AL;
using KovTest::encode_ogg;

namespace {

// Samples of the 16-bit PCM that did not come out unchanged at the start of
// what was played; missing ones count too.
unsigned mismatches(const std::vector<float> &played, const std::string &pcm)
{
	const short *samples = reinterpret_cast<const short *>(pcm.data());
	unsigned count = pcm.size()/2;
	unsigned bad = 0;
	for(unsigned i=0; i<count; ++i)
		if(i>=played.size() || played[i]*32768.0f!=samples[i])
			++bad;
	return bad;
}

}

TEST(Streamer, PlaysTheWholeFileThroughFourBuffers)
{
	const unsigned rate = 44100;
	KovTest::LoopbackOutput output(rate);
	std::string ogg = encode_ogg(2, rate, 3*rate);
	Sound decoded;
	decoded.load_memory(ogg.data(), ogg.size());

	Source src;
	// Straight to the output, so that the samples come out as they went in.
	src.set_attribute(AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
	Streamer streamer(src);
	Sound *sound = new Sound;
	sound->open_memory(ogg.data(), ogg.size());
	streamer.play(sound);
	EXPECT_EQ(4, src.get_buffers_queued());

	std::vector<float> played;
	for(unsigned i=0; (i<1000 && src.get_state()==AL_PLAYING); ++i)
	{
		output.render(played, 1024);
		streamer.tick();
		EXPECT_LE(src.get_buffers_queued(), 4);
		EXPECT_LE(KovTest::count_buffers(), 4u);
		if(sound && sound->eof())
		{
			// Dropped in this tick: the owner may let it go at once.
			delete sound;
			sound = nullptr;
		}
	}
	EXPECT_EQ(nullptr, sound);
	EXPECT_EQ(AL_STOPPED, src.get_state());
	streamer.tick();
	EXPECT_EQ(0, src.get_buffers_queued());
	EXPECT_EQ(0u, KovTest::count_buffers());

	unsigned samples = decoded.get_size()/2;
	ASSERT_GE(played.size(), samples);
	EXPECT_EQ(0u, mismatches(played, std::string(decoded.get_data(), decoded.get_size())));
	for(unsigned i=samples; i<played.size(); ++i)
		ASSERT_EQ(0.0f, played[i]) << i;
}

class StreamerTest: public testing::Test
{
protected:
	KovTest::LoopbackOutput output{22050};
	Source src;
	std::vector<float> played;
};

TEST_F(StreamerTest, ShortSoundIsDroppedAtOnce)
{
	std::string ogg = encode_ogg(1, 22050, 1000);
	{
		Streamer streamer(src);
		Sound sound;
		sound.open_memory(ogg.data(), ogg.size());
		streamer.play(&sound);
		EXPECT_TRUE(sound.eof());
		EXPECT_EQ(1, src.get_buffers_queued());
		EXPECT_EQ(AL_PLAYING, src.get_state());
		// The sound goes now; its buffer plays out and is freed later.
	}
	EXPECT_EQ(0u, KovTest::count_buffers());

	Streamer streamer(src);
	Sound sound;
	sound.open_memory(ogg.data(), ogg.size());
	streamer.play(&sound);
	sound.close();
	output.render(played, 2048);
	EXPECT_EQ(AL_STOPPED, src.get_state());
	EXPECT_EQ(1u, KovTest::count_buffers());
	streamer.tick();
	EXPECT_EQ(0u, KovTest::count_buffers());
	EXPECT_EQ(0, src.get_buffers_queued());
}

TEST_F(StreamerTest, TickRestartsASourceThatRanDry)
{
	std::string ogg = encode_ogg(2, 22050, 22050*3);
	Sound decoded;
	decoded.load_memory(ogg.data(), ogg.size());
	std::string pcm(decoded.get_data(), decoded.get_size());

	src.set_attribute(AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
	Sound sound;
	sound.open_memory(ogg.data(), ogg.size());
	Streamer streamer(src);
	streamer.play(&sound);

	// A long frame: the queued chunks play out and two seconds pass without
	// a tick.
	output.render(played, 22050*2);
	EXPECT_EQ(AL_STOPPED, src.get_state());
	unsigned gap_end = played.size();
	unsigned heard = gap_end;
	while(heard>0 && played[heard-1]==0.0f)
		--heard;
	ASSERT_GT(heard, 0U);
	ASSERT_LT(heard, pcm.size()/2);

	for(unsigned i=0; (i<200 && src.get_state()==AL_PLAYING) || i==0; ++i)
	{
		streamer.tick();
		output.render(played, 1024);
	}
	EXPECT_EQ(AL_STOPPED, src.get_state());
	EXPECT_TRUE(sound.eof());

	// The track goes on where it stopped: nothing skipped, nothing repeated.
	std::vector<float> resumed(played.begin(), played.begin()+heard);
	resumed.insert(resumed.end(), played.begin()+gap_end, played.end());
	EXPECT_EQ(0u, mismatches(resumed, pcm));
	streamer.tick();
	EXPECT_EQ(0u, KovTest::count_buffers());
}

TEST_F(StreamerTest, NextSoundFollowsTheOneStillPlaying)
{
	// As the music player does: the next file is handed over in the tick
	// that dropped the previous one, while its last chunk still plays.
	std::string first = encode_ogg(2, 22050, 3000, 1, 0.5f);
	std::string second = encode_ogg(2, 22050, 3000, 1, 0.25f);
	Sound decoded_first, decoded_second;
	decoded_first.load_memory(first.data(), first.size());
	decoded_second.load_memory(second.data(), second.size());
	std::string expected = std::string(decoded_first.get_data(), decoded_first.get_size())+
		std::string(decoded_second.get_data(), decoded_second.get_size());

	src.set_attribute(AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
	Streamer streamer(src);
	Sound a, b;
	a.open_memory(first.data(), first.size());
	streamer.play(&a);
	ASSERT_TRUE(a.eof());
	output.render(played, 1000);
	EXPECT_EQ(AL_PLAYING, src.get_state());
	b.open_memory(second.data(), second.size());
	streamer.play(&b);
	output.render(played, 7000);

	EXPECT_EQ(0u, mismatches(played, expected));
}

struct FormatCase
{
	const char *name;
	unsigned channels;
	unsigned rate;
};

class StreamerFormat: public testing::TestWithParam<FormatCase>
{ };

// A sound of another rate or channel count than the one still queued is
// played whole once the old queue has drained, and the streamer's buffers
// always stay those the source holds.
TEST_P(StreamerFormat, NextSoundOfAnotherKindPlaysWhole)
{
	const FormatCase &c = GetParam();
	const unsigned rate = 44100;
	KovTest::LoopbackOutput output(rate);
	std::string first = encode_ogg(2, rate, 20000, 1, 0.5f);
	std::string second = encode_ogg(c.channels, c.rate, 30000, 1, 0.25f);
	Sound decoded_first, decoded_second;
	decoded_first.load_memory(first.data(), first.size());
	decoded_second.load_memory(second.data(), second.size());

	Source src;
	src.set_attribute(AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
	// Each sample of a slower sound is repeated as it is, not interpolated.
	src.set_attribute(AL_SOURCE_RESAMPLER_SOFT, 0);
	Streamer streamer(src);
	Sound a, b;
	a.open_memory(first.data(), first.size());
	streamer.play(&a);
	ASSERT_TRUE(a.eof());
	b.open_memory(second.data(), second.size());
	streamer.play(&b);
	EXPECT_EQ(AL_NO_ERROR, alGetError());

	std::vector<float> played;
	unsigned second_start = 0;
	for(unsigned i=0; (i<500 && (!b.eof() || src.get_state()==AL_PLAYING)); ++i)
	{
		output.render(played, 1024);
		ALint before = src.get_state();
		streamer.tick();
		if(before==AL_STOPPED && src.get_state()==AL_PLAYING)
			second_start = played.size()/2;
		ASSERT_EQ(AL_NO_ERROR, alGetError());
		ASSERT_EQ(static_cast<unsigned>(src.get_buffers_queued()), KovTest::count_buffers());
	}
	ASSERT_TRUE(b.eof());
	ASSERT_EQ(AL_STOPPED, src.get_state());
	ASSERT_GE(second_start, 20000U);

	EXPECT_EQ(0u, mismatches(played, std::string(decoded_first.get_data(), decoded_first.get_size())));

	// Output frames of the second sound, each input frame repeated as often
	// as the device's rate asks; a mono sound comes out on both sides at the
	// gain its panning gives.
	const short *pcm = reinterpret_cast<const short *>(decoded_second.get_data());
	unsigned frames = decoded_second.get_size()/2/c.channels;
	unsigned repeat = rate/c.rate;
	ASSERT_GE(played.size()/2, second_start+frames*repeat);
	const float *out = played.data()+second_start*2;
	float gain = 1.0f;
	if(c.channels==1)
	{
		unsigned peak = std::max_element(pcm, pcm+frames)-pcm;
		gain = out[peak*2]*32768.0f/pcm[peak];
	}
	unsigned bad = 0;
	for(unsigned i=0; i<frames*repeat; ++i)
	{
		const short *frame = pcm+(i/repeat)*c.channels;
		for(unsigned j=0; j<2; ++j)
			if(std::fabs(out[i*2+j]*32768.0f-frame[c.channels==1 ? 0 : j]*gain)>0.01f)
				++bad;
	}
	EXPECT_EQ(0u, bad);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StreamerFormat,
	testing::Values(FormatCase{"SlowerRate", 2, 22050}, FormatCase{"Mono", 1, 44100}),
	[](const testing::TestParamInfo<FormatCase> &info) { return info.param.name; });

TEST_F(StreamerTest, StopThenDestructionFreesEverything)
{
	std::string ogg = encode_ogg(2, 22050, 22050*3);
	Sound sound;
	sound.open_memory(ogg.data(), ogg.size());
	{
		Streamer streamer(src);
		streamer.play(&sound);
		output.render(played, 4096);
		streamer.tick();
		streamer.stop();
		EXPECT_EQ(AL_STOPPED, src.get_state());
		EXPECT_FALSE(sound.eof());
		EXPECT_GT(KovTest::count_buffers(), 0u);
	}
	EXPECT_EQ(0u, KovTest::count_buffers());
	EXPECT_EQ(0, src.get_buffers_queued());

	// After stop the sound is no longer read.
	Streamer streamer(src);
	streamer.play(&sound);
	streamer.stop();
	unsigned before = KovTest::count_buffers();
	streamer.tick();
	EXPECT_EQ(0u, KovTest::count_buffers());
	EXPECT_GT(before, 0u);
}

struct RateCase
{
	std::uint32_t rate;
	unsigned frames;
	unsigned chunks;
};

class StreamerRate: public testing::TestWithParam<RateCase>
{
protected:
	KovTest::LoopbackOutput output{22050};
	Source src;
};

TEST_P(StreamerRate, OddRatesStillStreamInBoundedChunks)
{
	const RateCase &c = GetParam();
	std::string ogg = encode_ogg(1, 22050, c.frames);
	KovTest::set_header_rate(ogg, c.rate);
	Sound sound;
	sound.open_memory(ogg.data(), ogg.size());
	ASSERT_EQ(c.rate, sound.get_freq());

	Streamer streamer(src);
	streamer.play(&sound);
	EXPECT_TRUE(sound.eof());
	EXPECT_EQ(c.chunks, KovTest::count_buffers());
}

INSTANTIATE_TEST_SUITE_P(Rates, StreamerRate,
	testing::Values(RateCase{8, 1000, 1}, RateCase{0x7FFFFFFF, 200000, 2}),
	[](const testing::TestParamInfo<RateCase> &info) { return info.param.rate<100 ? "Low" : "High"; });

/*
 * Tests a pool of sources: play() starts a buffer at the position given by three floats and
 * returns the source, or null once the device has no voices left. tick() deletes the sources that
 * have stopped, and destroying the pool deletes the rest. A loopback output at 22050 Hz is
 * rendered by hand, so sources play out between ticks.
 */
#include <gtest/gtest.h>

#include "kov/al/buffer.h"
#include "kov/al/sound.h"
#include "kov/al/source.h"
#include "kov/al/source_pool.h"

#include "ogg_fixture.h"

using namespace Kov::AL;
using KovTest::encode_ogg;

class SourcePoolTest: public testing::Test
{
protected:
	KovTest::LoopbackOutput output{22050};
	Buffer short_fx;
	Buffer long_fx;
	std::vector<float> played;

	SourcePoolTest()
	{
		// short_fx lasts 500 frames and long_fx lasts one second (22050 frames). A 2048-frame
		// render therefore ends the first but not the second.
		fill(short_fx, 500);
		fill(long_fx, 22050);
	}

	static void fill(Buffer &buf, unsigned frames)
	{
		std::string ogg = encode_ogg(1, 22050, frames);
		Sound sound;
		sound.load_memory(ogg.data(), ogg.size());
		buf.data(sound);
	}
};

TEST_F(SourcePoolTest, FreesFinishedSourcesOnTheNextTick)
{
	SourcePool pool;
	pool.tick();

	Source *s1 = pool.play(short_fx, 1.0f, 2.0f, 0.0f);
	Source *s2 = pool.play(long_fx, 0.0f, 0.0f, 0.0f);
	Source *s3 = pool.play(short_fx, 0.0f, 0.0f, 0.0f);
	ALuint short_id = s1->get_id(), long_id = s2->get_id(), other_id = s3->get_id();
	EXPECT_NE(short_id, other_id);
	EXPECT_EQ(AL_PLAYING, s1->get_state());
	float pos[3] = { };
	alGetSourcefv(short_id, AL_POSITION, pos);
	EXPECT_FLOAT_EQ(2.0f, pos[1]);
	int buf = 0;
	s2->get_attribute(AL_BUFFER, &buf);
	EXPECT_EQ(static_cast<int>(long_fx.get_id()), buf);

	// 2048 frames play out both 500-frame sources but not the 22050-frame one, so the tick deletes
	// exactly those two ids.
	output.render(played, 2048);
	pool.tick();
	EXPECT_FALSE(alIsSource(short_id));
	EXPECT_FALSE(alIsSource(other_id));
	EXPECT_TRUE(alIsSource(long_id));

	// A paused source is kept; so is one that has not been started.
	s2->pause();
	Source *idle = new Source;
	pool.add(idle);
	// 2048+22050 frames would take long_fx past its end, so it survives this tick only because it
	// is paused.
	output.render(played, 22050);
	pool.tick();
	EXPECT_TRUE(alIsSource(long_id));
	EXPECT_TRUE(alIsSource(idle->get_id()));
}

TEST_F(SourcePoolTest, DestructionEndsPlayingSources)
{
	ALuint id;
	{
		SourcePool pool;
		id = pool.play(long_fx, 0.0f, 0.0f, 0.0f)->get_id();
		EXPECT_TRUE(alIsSource(id));
	}
	EXPECT_FALSE(alIsSource(id));
}

TEST_F(SourcePoolTest, RunningOutOfSourcesPlaysNothing)
{
	SourcePool pool;
	std::vector<Source *> playing;
	unsigned refused = 0;
	for(unsigned i=0; i<400; ++i)
	{
		if(Source *s = pool.play(long_fx, 0.0f, 0.0f, 0.0f))
			playing.push_back(s);
		else
			++refused;
	}
	// The device gives a few hundred voices, not unlimited ones.
	ASSERT_GT(refused, 0U);
	ASSERT_GT(playing.size(), 100U);
	for(Source *s: playing)
		EXPECT_EQ(AL_PLAYING, s->get_state());

	// Finished sources make room again.
	output.render(played, 22050+1024);
	pool.tick();
	Source *again = pool.play(short_fx, 0.0f, 0.0f, 0.0f);
	ASSERT_NE(nullptr, again);
	EXPECT_EQ(AL_PLAYING, again->get_state());
}

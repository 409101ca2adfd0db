/*
 * Checks the gains of sounds played when a brick is hit or a bonus is collected, on an OpenAL
 * loopback device. The fixture builds the device and context, then SetUp adds one second of silent
 * PCM as "knock.ogg" and loads a wall brick and a chime bonus that both use it. Each test acts,
 * then calls source_gains to see which sources exist and what gain each was given.
 */
#include <vector>

#include <AL/al.h>
#include <gtest/gtest.h>

#include "kov/al/buffer.h"
#include "kov/al/context.h"
#include "kov/al/loopback_device.h"

#include "game/world/bonus.h"
#include "game/world/bonus_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/world.h"
#include "tests/world/world_fixture.h"

namespace {

// The gains of every source alive on the current context.
std::vector<float> source_gains()
{
	std::vector<float> gains;
	// Only ids 1 to 4095 are checked, each with alIsSource, so a source with a higher id would go
	// unseen.
	for(ALuint id=1; id<4096; ++id)
		if(alIsSource(id))
		{
			float g = -1;
			alGetSourcef(id, AL_GAIN, &g);
			gains.push_back(g);
		}
	return gains;
}

class BrickSoundTest: public testing::Test
{
protected:
	// Declared before the context because members are built in declaration order and the context
	// is made on this device.
	Kov::AL::LoopbackDevice device{ 22050 };
	Kov::AL::Context context{ device };
	WorldTest::WorldFixture host;

	void SetUp() override
	{
		// A second of silence, long enough to be still playing when asked.
		std::vector<short> pcm(22050, 0);
		Kov::AL::Buffer *buf = new Kov::AL::Buffer;
		// 22050 mono 16-bit samples are 44100 bytes, and at 22050 Hz that is one second.
		buf->data(AL_FORMAT_MONO16, pcm.data(), pcm.size()*sizeof(short), 22050);
		host.resources.add("knock.ogg", buf);
		host.resources.register_keyword<BrickType, BrickType, true>("brick");
		host.resources.register_keyword<BonusType, BonusType, true>("bonus");
		host.resources.load("brick \"wall\" { indestructible true; hit_sound \"knock.ogg\"; color \"c\" { color 1 1 1; }; };\n"
		                    "bonus \"chime\" { collect_sound \"knock.ogg\"; score 10; };\n");
		host.settings.sfx_enabled = true;
	}
};

TEST_F(BrickSoundTest, HitGainFollowsSpeedAndVolume)
{
	const struct
	{
		unsigned volume;
		float speed;
		float gain;
	} cases[] = {
		{ 50, 10, 0.5f },   // half the volume, not a truncated 0
		{ 100, 2.5f, 0.5f },
		{ 80, 5, 0.8f },    // full at speed 5
		{ 100, 0.5f, -1 },  // too soft to be heard
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(testing::Message() << "volume " << c.volume << " speed " << c.speed);
		host.settings.sfx_volume = c.volume;
		// Each case gets its own World, and the check for exactly one source expects the previous
		// case's sound to be gone with its World.
		World world(host, 20, 15);
		Brick *b = new Brick(world, *host.resources.get<BrickType>("wall"));
		b->hit(1, c.speed);
		std::vector<float> gains = source_gains();
		if(c.gain<0)
			EXPECT_TRUE(gains.empty());
		else
		{
			ASSERT_EQ(gains.size(), 1u);
			EXPECT_FLOAT_EQ(gains[0], c.gain);
		}
	}
}

TEST_F(BrickSoundTest, CollectGainIsTheVolume)
{
	for(bool sfx: { true, false })
	{
		SCOPED_TRACE(sfx);
		host.settings.sfx_enabled = sfx;
		host.settings.sfx_volume = 30;
		World world(host, 20, 15);
		unsigned score = 0;
		world.signal_score.connect([&](unsigned s) { score += s; });
		Bonus *bonus = new Bonus(world, *host.resources.get<BonusType>("chime"));
		bonus->collect();
		// Without sound effects the bonus still applies.
		EXPECT_EQ(score, 10u);
		std::vector<float> gains = source_gains();
		ASSERT_EQ(gains.size(), sfx ? 1u : 0u);
		if(sfx)
		{
			EXPECT_FLOAT_EQ(gains[0], 0.3f);
		}
	}
}

TEST_F(BrickSoundTest, HitsBeyondTheFreeVoicesGoUnheard)
{
	World world(host, 20, 15);
	Brick *b = new Brick(world, *host.resources.get<BrickType>("wall"));
	for(unsigned i=0; i<400; ++i)
		b->hit(1, 5);
	// Fewer sources than hits means some hits found no free voice and played nothing.
	EXPECT_LT(source_gains().size(), 400u);
	world.tick(WorldTest::default_step);
}

} // namespace

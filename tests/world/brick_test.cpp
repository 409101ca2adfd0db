/*
 * Tests how bricks wear down, break and score, how the World's contact handlers treat ball and
 * brick contacts, when the level-cleared signal and awards come, and how debris, timeouts and
 * shader data work. The fixture loads ball and brick types from text and builds a 20 by 15 World
 * whose score and level-cleared signals are recorded in scores and cleared. brick() puts a brick
 * of a named type at (0, 8, 0.5) unless told otherwise, and step advances the World. Most cases
 * end by killing what they made and stepping once, so the next case starts on an empty field.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "kov/gl/program.h"

#include "game/world/award.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/color_scheme.h"
#include "game/world/random.h"
#include "game/world/world.h"
#include "tests/support/gl_test_context.h"
#include "tests/world/world_fixture.h"

using WorldTest::step;

namespace {

class BrickTest: public testing::Test
{
protected:
	WorldTest::WorldFixture host;
	// Held by pointer so make_world can replace the World and a test can destroy it while the
	// fixture lives on.
	std::unique_ptr<World> world;
	std::vector<unsigned> scores;
	unsigned cleared = 0;

	void SetUp() override
	{
		host.resources.register_ball_and_paddle();
		host.resources.register_keyword<BrickType, BrickType, true>("brick");
		host.resources.register_keyword<Award>("award");
		// "bursting" is 2 by 1 by 1 and throws ten 0.3 cubes; "crowded" throws debris 2 wide out
		// of a brick 1 wide.
		host.resources.load(
			"ball \"normal ball\" { };\n"
			"ball \"strong\" { power 3; };\n"
			"brick \"debris\" { size 0.3 0.3 0.3; color \"grey\" { color 0.5 0.5 0.5; }; };\n"
			"brick \"big debris\" { size 2 0.5 0.5; color \"grey\" { color 0.5 0.5 0.5; }; };\n"
			"brick \"two\" { durability 2; score 30; color \"red\" { color 1 0 0; }; };\n"
			"brick \"wall\" { indestructible true; color \"grey\" { color 0.5 0.5 0.5; }; };\n"
			"brick \"bursting\" { size 2 1 1; color \"blue\" { color 0 0 1; };\n"
			"  explode \"debris\" { count 10; speed 4; timeout 2; }; };\n"
			"brick \"quiet\" { explode \"debris\" { count 0; }; color \"blue\" { color 0 0 1; }; };\n"
			"brick \"crowded\" { explode \"big debris\" { count 4; }; color \"blue\" { color 0 0 1; }; };\n"
			"brick \"bouncy\" { bouncyness 0.5; boost 4; color \"red\" { color 1 0 0; }; };\n");
		make_world();
	}

	void make_world()
	{
		// The old World is destroyed before the new one is built, so the two never exist at once;
		// scores and cleared keep their values.
		world.reset();
		world.reset(new World(host, 20, 15));
		world->signal_score.connect([this](unsigned s) { scores.push_back(s); });
		world->signal_level_cleared.connect([this] { ++cleared; });
	}

	Brick *brick(const char *type, const Vector3 &pos = Vector3(0, 8, 0.5))
	{
		Brick *b = new Brick(*world, *host.resources.get<BrickType>(type));
		b->set_position(pos);
		return b;
	}

	const BallType &ball_type(const char *name) { return *host.resources.get<BallType>(name); }

	// Counts debris too, since debris bricks are Brick objects.
	unsigned brick_count() { return WorldTest::count_objects<Brick>(*world); }
};

// Per the cases, a hit at speed 1.0 or more takes the power off the durability, while a softer hit
// breaks the brick only if the power exceeds what is left: power 3 against 2 breaks, power 2
// against 2 does nothing.
TEST_F(BrickTest, HitsWearTheBrickDown)
{
	const struct
	{
		const char *type;
		unsigned power;
		float speed;
		unsigned durability;
		bool broken;
	} cases[] = {
		{ "two", 1, 2.0f, 1, false },   // hard: the power comes off
		{ "two", 1, 0.99f, 2, false },  // soft and not stronger: nothing
		{ "two", 2, 0.99f, 2, false },
		{ "two", 3, 0.99f, 0, true },   // soft but stronger than what is left
		{ "two", 2, 1.0f, 0, true },    // exactly 1.0 is hard
		{ "two", 5, 3.0f, 0, true },
		{ "wall", 100, 50.0f, 1, false },
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.type << " power " << c.power << " speed " << c.speed);
		scores.clear();
		Brick *b = brick(c.type);
		b->hit(c.power, c.speed);
		EXPECT_EQ(b->get_durability(), c.durability);
		EXPECT_EQ(b->is_dead(), c.broken);
		EXPECT_EQ(scores, c.broken ? std::vector<unsigned>{ 30 } : std::vector<unsigned>());
		if(c.broken)
		{
			// A broken brick takes no more hits.
			b->hit(c.power, c.speed);
			EXPECT_EQ(scores.size(), 1u);
		}
		b->set_dead();
		step(*world, 1);
	}
}

TEST_F(BrickTest, BallsBreakBricksThroughTheContact)
{
	// Without gravity the ball flies straight up at 10 and its rebound is easy to judge.
	world->set_gravity_factor(0);
	Brick *b = brick("two");
	// Two hard hits of a ball of power 1: the first wears, the second breaks.
	for(unsigned hit=0; hit<2; ++hit)
	{
		Ball *ball = new Ball(*world, ball_type("normal ball"));
		ball->set_position(Vector3(b->get_position().x, 5, 0.5));
		ball->set_linear_velocity(Vector3(0, 10, 0));
		// Stops as soon as the ball turns back, or after 50 steps.
		for(unsigned i=0; i<50 && ball->get_linear_velocity().y>0; ++i)
			step(*world, 1);
		EXPECT_LT(ball->get_linear_velocity().y, -5) << hit;
		ball->set_dead();
		if(hit==0)
		{
			EXPECT_EQ(b->get_durability(), 1u);
			EXPECT_TRUE(scores.empty());
			step(*world, 1);
			// Zeroes whatever velocity the hit gave the brick, so the second ball meets it where
			// the first did.
			b->set_linear_velocity(Vector3());
		}
	}
	EXPECT_EQ(scores, std::vector<unsigned>{ 30 });
	EXPECT_EQ(brick_count(), 0u);
	// The one destructible brick breaking clears the level, and only once.
	EXPECT_EQ(cleared, 1u);
}

TEST_F(BrickTest, BreakthroughDropsThePair)
{
	// A dropped pair makes no joint and reaches neither object, so the
	// strong ball keeps its course through the brick it breaks.
	world->set_gravity_factor(0);
	for(const char *type: { "strong", "normal ball" })
	{
		SCOPED_TRACE(type);
		scores.clear();
		Brick *b = brick("two", Vector3(0, 8, 0.6));
		Ball *ball = new Ball(*world, ball_type(type));
		ball->set_position(Vector3(0, 6, 0.6));
		ball->set_linear_velocity(Vector3(0, 10, 0));
		// Power above 2, the brick's whole durability, is what lets a ball break through in one
		// hit.
		bool strong = ball->get_type().get_power()>2;
		step(*world, 15);
		if(strong)
		{
			EXPECT_EQ(ball->get_contacts(), 0u);
			EXPECT_NEAR(ball->get_linear_velocity().y, 10, 1e-9);
			EXPECT_EQ(scores, std::vector<unsigned>{ 30 });
		}
		else
		{
			EXPECT_GT(ball->get_contacts(), 0u);
			EXPECT_LT(ball->get_linear_velocity().y, 0);
			// A normal ball only wears the brick down, so it is removed by hand before the next
			// case.
			b->set_dead();
		}
		ball->set_dead();
		step(*world, 1);
	}
}

// Calls collide_ball_brick directly with a hand-made contact whose normal is -y, so only the
// ball's y speed counts as the normal speed. For the bouncy brick the expected bounce is
// bouncyness times (speed + boost) over speed, so at speed 2 it is 0.5 × 6 / 2 = 1.5.
TEST_F(BrickTest, ContactHandlerDecidesBounceAndBreakthrough)
{
	const struct
	{
		const char *ball;
		const char *brick;
		double normal_speed;
		bool keeps_contact;
		double bounce;
	} cases[] = {
		{ "strong", "two", 5, false, 1.0 },   // power above what is left: through
		{ "normal ball", "two", 5, true, 1.0 },
		{ "strong", "wall", 5, true, 1.0 },   // indestructible: always bounces
		{ "normal ball", "bouncy", 4, true, 1.0 },  // 0.5 x (4 + 4) / 4
		{ "normal ball", "bouncy", 2, true, 1.5 },
		{ "normal ball", "bouncy", 0, true, 0.5 },  // no speed, no division
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.ball << " on " << c.brick << " at " << c.normal_speed);
		Ball *ball = new Ball(*world, ball_type(c.ball));
		ball->set_position(Vector3(0, 6, 0.5));
		ball->set_linear_velocity(Vector3(0, c.normal_speed, 1));
		Brick *b = brick(c.brick);
		dContact contact = dContact();
		contact.surface.bounce_vel = 0.03;
		contact.geom.normal[1] = -1;
		EXPECT_EQ(world->collide_ball_brick(ball, b, contact), c.keeps_contact);
		// The mode must be exactly dContactBounce, with no other flag set.
		EXPECT_EQ(contact.surface.mode, dContactBounce);
		EXPECT_NEAR(contact.surface.bounce, c.bounce, 1e-6);
		ball->set_dead();
		b->set_dead();
		step(*world, 1);
	}
}

TEST_F(BrickTest, BricksRubEachOther)
{
	Brick *a = brick("two", Vector3(-2, 8, 0.5));
	Brick *b = brick("two", Vector3(2, 8, 0.5));
	for(float f: { 1.0f, 0.25f })
	{
		world->set_friction(f);
		dContact contact = dContact();
		EXPECT_TRUE(world->collide_brick_brick(a, b, contact));
		// Twice the world's friction: 0.25 gives 0.5, exact in float.
		EXPECT_EQ(contact.surface.mu, 2*f);
		EXPECT_EQ(contact.surface.mode, 0);
	}
}

TEST_F(BrickTest, LevelIsClearedOnceWithItsAwards)
{
	host.resources.load("award \"Juggler\" { level 2 200; level 4 400; };\n");
	make_world();
	Brick *a = brick("two", Vector3(-2, 8, 0.5));
	Brick *b = brick("two", Vector3(2, 8, 0.5));
	Brick *w = brick("wall", Vector3(5, 8, 0.5));
	// The indestructible wall is not counted among the bricks left.
	EXPECT_EQ(world->get_bricks_left(), 2u);
	new Ball(*world, ball_type("normal ball"));
	new Ball(*world, ball_type("normal ball"));

	// Breaking one brick and removing the wall leaves one brick, so no clear yet.
	a->hit(5, 5);
	w->set_dead();
	step(*world, 1);
	EXPECT_EQ(cleared, 0u);
	EXPECT_EQ(world->get_bricks_left(), 1u);

	// The awards are in place when the signal comes.
	world->signal_level_cleared.connect([this] { EXPECT_EQ(world->get_awards().count("Juggler (2)"), 1u); });
	b->hit(5, 5);
	step(*world, 1);
	EXPECT_EQ(cleared, 1u);
	// Two balls are in play, and the test expects only the "Juggler (2)" entry, worth 200.
	EXPECT_EQ(world->get_awards().at("Juggler (2)"), 200u);
	// No bonus released: no Collector entry, whatever the table.
	EXPECT_EQ(world->get_awards().size(), 1u);
}

TEST_F(BrickTest, NoSignalsFromIndestructibleLevelsOrTheWorldsEnd)
{
	Brick *w = brick("wall");
	// A level of walls alone has no bricks left to break, and removing the wall sends no clear
	// signal.
	EXPECT_EQ(world->get_bricks_left(), 0u);
	w->set_dead();
	step(*world, 1);

	// Bricks and balls going with the World run no rule.
	brick("two");
	brick("two", Vector3(3, 8, 0.5));
	new Ball(*world, ball_type("normal ball"));
	unsigned lost = 0;
	world->signal_ball_lost.connect([&] { ++lost; return true; });
	// Destroying the World with two destructible bricks and a ball alive must send no clear, loss
	// or score signal.
	world.reset();
	EXPECT_EQ(cleared, 0u);
	EXPECT_EQ(lost, 0u);
	EXPECT_TRUE(scores.empty());
}

TEST_F(BrickTest, ExplosionsThrowDebris)
{
	// A fixed seed makes the debris positions and timeouts the same on every run.
	Random::seed(99);
	Brick *b = brick("bursting");
	b->set_color(Color{ 0.2f, 0.4f, 0.6f, 1 });
	b->hit(1, 5);
	std::vector<Brick *> debris;
	for(Object *obj: world->get_objects())
		if(Brick *d = dynamic_cast<Brick *>(obj))
			if(d!=b)
				debris.push_back(d);
	ASSERT_EQ(debris.size(), 10u);
	for(Brick *d: debris)
	{
		EXPECT_EQ(&d->get_type(), host.resources.get<BrickType>("debris"));
		const float *c = d->get_material().get_diffuse();
		EXPECT_EQ(c[0], 0.2f);
		EXPECT_EQ(c[2], 0.6f);
		EXPECT_EQ(d->get_material().get_ambient()[1], 0.4f);
		EXPECT_GE(d->get_timeout(), Kov::Time::sec);
		EXPECT_LE(d->get_timeout(), Kov::Time::sec*2);
		// Within the brick, flying outward and upward.
		Vector3 p = d->get_position()-Vector3(0, 8, 0.5);
		// A 0.3 cube inside a 2 by 1 by 1 brick has its centre within 1 - 0.15 = 0.85 in x and 0.5
		// - 0.15 = 0.35 in z.
		EXPECT_LE(std::abs(p.x), 0.85+1e-9);
		EXPECT_LE(std::abs(p.z), 0.35+1e-9);
		EXPECT_NEAR(d->get_linear_velocity().x, p.x*4, 1e-6);
		// Vertical speed is measured from the brick's floor, so debris at the bottom, p.z = -0.35,
		// starts with no upward speed.
		EXPECT_NEAR(d->get_linear_velocity().z, (p.z+0.35)*4, 1e-6);
	}
	// Debris runs out: all gone after two seconds.
	step(*world, 101);
	EXPECT_EQ(brick_count(), 0u);
}

TEST_F(BrickTest, NoDebrisWithoutRoomCountOrSetting)
{
	struct Case
	{
		const char *type;
		bool explosions;
		unsigned debris;
	};
	const Case cases[] = { { "quiet", true, 0 }, { "bursting", false, 0 }, { "crowded", true, 4 } };
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.type);
		host.settings.explosions = c.explosions;
		// A fresh World per case, so the count covers only this case's brick and its debris.
		make_world();
		Brick *b = brick(c.type);
		b->hit(1, 5);
		EXPECT_EQ(brick_count(), c.debris+1);
		// Debris wider than its brick has no room across: it starts at the
		// brick's centre line.
		for(Object *obj: world->get_objects())
		{
			Brick *d = dynamic_cast<Brick *>(obj);
			if(d && d!=b)
			{
				// Debris 2 wide in a brick 1 wide has no room to spread, so every piece sits at x
				// = 0.
				EXPECT_EQ(d->get_position().x, 0);
			}
		}
	}
}

TEST_F(BrickTest, TimeoutEndsABrick)
{
	Brick *b = brick("two");
	b->set_timeout(Kov::Time::msec*100);
	Brick *forever = brick("two", Vector3(3, 8, 0.5));
	// The 100 ms timeout has not passed after four steps; the fifth step removes the brick.
	step(*world, 4);
	EXPECT_EQ(brick_count(), 2u);
	step(*world, 1);
	EXPECT_EQ(brick_count(), 1u);
	EXPECT_EQ(*world->get_objects().rbegin(), forever);
	(void)b;
	// A brick with no timeout set stays for good.
	step(*world, 100);
	EXPECT_EQ(brick_count(), 1u);
}

TEST_F(BrickTest, ShadedTypesGiveEachBrickItsRandomValue)
{
	// Resets the GL view before the shader program is built.
	KovTest::reset_view();
	host.resources.add("tint", new Kov::GL::Program(
		"void main() { gl_Position = ftransform(); }",
		"uniform vec4 random; void main() { gl_FragColor = random; }"));
	host.resources.load("brick \"shaded\" { shader \"tint\"; color \"red\" { color 1 0 0; }; };\n");
	EXPECT_TRUE(brick("shaded")->get_shader_data());
	// A shaded type gets one shader value per brick, for its random uniform; an unshaded type gets
	// none.
	EXPECT_EQ(brick("shaded")->get_shader_data()->size(), 1u);
	EXPECT_FALSE(brick("two")->get_shader_data());
}

} // namespace

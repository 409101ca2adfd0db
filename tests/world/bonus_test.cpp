/*
 * Tests bonus items in a World. It covers release from broken bricks, the fill bonus, collection
 * by the paddle and by collecting balls, and the surface settings from the contact handlers. It
 * also covers items falling out, the Collector award and the sweep when the last ball goes. The
 * fixture loads ball, paddle, bonus, brick and award types. It keeps the World in a unique_ptr so
 * make_world can start a fresh one for each table case. Each new World feeds signal_score into
 * scores.
 */
#include <gtest/gtest.h>

#include "game/world/award.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/bonus.h"
#include "game/world/bonus_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/world.h"
#include "tests/world/world_fixture.h"

using WorldTest::step;

namespace {

class BonusTest: public testing::Test
{
protected:
	WorldTest::WorldFixture host;
	std::unique_ptr<World> world;
	std::vector<unsigned> scores;

	void SetUp() override
	{
		host.resources.register_ball_and_paddle();
		host.resources.register_keyword<BrickType, BrickType, true>("brick");
		host.resources.register_keyword<BonusType, BonusType, true>("bonus");
		host.resources.register_keyword<Award>("award");
		host.resources.load(
			"ball \"normal ball\" { };\n"
			"ball \"collector\" { collect_bonuses true; };\n"
			"paddle \"normal paddle\" { };\n"
			"bonus \"points\" { score 100; };\n"
			"brick \"plain\" { color \"red\" { color 1 0 0; }; };\n"
			"brick \"never\" { bonus_chance 0; color \"red\" { color 1 0 0; }; };\n");
		make_world();
	}

	void make_world()
	{
		// Destroys the old World before the new one is built, so two never exist at once.
		world.reset();
		world.reset(new World(host, 20, 15));
		world->signal_score.connect([this](unsigned s) { scores.push_back(s); });
	}

	const BonusType &points() { return *host.resources.get<BonusType>("points"); }

	Brick *brick(const char *type, const Vector3 &pos)
	{
		Brick *b = new Brick(*world, *host.resources.get<BrickType>(type));
		b->set_position(pos);
		return b;
	}

	Bonus *item()
	{
		// The first listed item, or null when none has been released.
		return world->get_bonuses().empty() ? nullptr : *world->get_bonuses().begin();
	}
};

TEST_F(BonusTest, BrokenBrickReleasesItsBonus)
{
	Brick *b = brick("plain", Vector3(3, 8, 0.5));
	// A half-radian turn about z. The released item must copy it.
	b->set_quaternion(quat_from_axis_angle(Vector3(0, 0, 1), 0.5));
	b->set_bonus(&points());
	// A hit of this size breaks the plain brick, and the break releases the bonus set on it.
	b->hit(5, 5);
	Bonus *bonus = item();
	ASSERT_TRUE(bonus);
	EXPECT_EQ(&bonus->get_type(), &points());
	Vector3 p = bonus->get_position();
	EXPECT_EQ(p.x, 3);
	EXPECT_EQ(p.y, 8);
	Quaternion q = bonus->get_quaternion();
	Quaternion bq = b->get_quaternion();
	EXPECT_DOUBLE_EQ(q.w, bq.w);
	EXPECT_DOUBLE_EQ(q.z, bq.z);
	EXPECT_EQ(world->get_bonuses_released(), 1u);
}

TEST_F(BonusTest, FillBonusOnlyForTypesThatCarryBonuses)
{
	const struct
	{
		const char *type;
		bool fill;
		unsigned released;
	} cases[] = { { "plain", true, 1 }, { "plain", false, 0 }, { "never", true, 0 } };
	for(const auto &c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.type << (c.fill ? " with" : " without") << " fill bonus");
		make_world();
		// A fill bonus applies only to brick types that can carry bonuses. "never" has
		// bonus_chance 0 and releases none.
		world->set_fill_bonus(c.fill ? &points() : nullptr);
		brick(c.type, Vector3(0, 8, 0.5))->hit(5, 5);
		EXPECT_EQ(world->get_bonuses().size(), c.released);
	}
}

TEST_F(BonusTest, PaddleCollectsOnceEvenWhenABallTouchesToo)
{
	world->set_gravity_factor(0);
	Paddle *paddle = new Paddle(*world, *host.resources.get<PaddleType>("normal paddle"));
	Vector3 pp = paddle->get_position();
	Bonus *bonus = new Bonus(*world, points());
	// The item touches the paddle, and the collecting ball sits 0.55 above it, so both touch it in
	// the same step. It must still score only once.
	bonus->set_position(Vector3(pp.x, pp.y+0.3, 0.3));
	Ball *ball = new Ball(*world, *host.resources.get<BallType>("collector"));
	ball->set_position(Vector3(pp.x, pp.y+0.3+0.55, 0.3));
	step(*world, 1);
	EXPECT_EQ(scores, std::vector<unsigned>{ 100 });
	EXPECT_EQ(world->get_bonuses_collected(), 1u);
	EXPECT_TRUE(world->get_bonuses().empty());
	// The collected item is gone, so a second step scores nothing.
	step(*world, 1);
	EXPECT_EQ(scores.size(), 1u);
}

TEST_F(BonusTest, ContactHandlers)
{
	Paddle *paddle = new Paddle(*world, *host.resources.get<PaddleType>("normal paddle"));
	Ball *plain = new Ball(*world, *host.resources.get<BallType>("normal ball"));
	Ball *collector = new Ball(*world, *host.resources.get<BallType>("collector"));
	Brick *b = brick("plain", Vector3(0, 8, 0.5));

	Bonus *bonus = new Bonus(*world, points());
	// The handlers are called directly with a zeroed contact, so only their own settings show.
	dContact contact = dContact();
	// A ball that does not collect bounces off and leaves the item.
	EXPECT_TRUE(world->collide_ball_bonus(plain, bonus, contact));
	EXPECT_EQ(contact.surface.mode, dContactBounce);
	EXPECT_NEAR(contact.surface.bounce, 0.7, 1e-9);
	EXPECT_FALSE(bonus->is_dead());
	EXPECT_TRUE(scores.empty());

	// A collecting ball bounces and collects, once.
	contact = dContact();
	EXPECT_TRUE(world->collide_ball_bonus(collector, bonus, contact));
	EXPECT_TRUE(bonus->is_dead());
	// Further contacts with the dead item still bounce but score nothing. The paddle gets no
	// contact and collects nothing more.
	EXPECT_TRUE(world->collide_ball_bonus(collector, bonus, contact));
	EXPECT_FALSE(world->collide_paddle_bonus(paddle, bonus, contact));
	EXPECT_EQ(scores, std::vector<unsigned>{ 100 });
	EXPECT_EQ(world->get_bonuses_collected(), 1u);

	// The paddle never pushes an item.
	Bonus *other = new Bonus(*world, points());
	contact = dContact();
	// The paddle's handler always returns false, and a live item is collected on touch.
	EXPECT_FALSE(world->collide_paddle_bonus(paddle, other, contact));
	EXPECT_TRUE(other->is_dead());
	EXPECT_EQ(world->get_bonuses_collected(), 2u);

	world->set_friction(0.5f);
	contact = dContact();
	// The brick-bonus contact keeps a friction of 1.0, whatever the World friction is set to.
	EXPECT_TRUE(world->collide_brick_bonus(b, other, contact));
	EXPECT_EQ(contact.surface.mu, 1.0);
}

TEST_F(BonusTest, ItemsFallOutPastThePaddle)
{
	Bonus *kept = new Bonus(*world, points());
	kept->set_position(Vector3(-3, -5, 5));
	Bonus *lost = new Bonus(*world, points());
	// y -5 is kept and -5.001 falls out, so the limit lies at -5.
	lost->set_position(Vector3(3, -5.001, 5));
	dBodySetGravityMode(kept->get_body(), 0);
	dBodySetGravityMode(lost->get_body(), 0);
	// Held still, so that only the position decides.
	kept->set_linear_velocity(Vector3(0, 5, 0));
	step(*world, 1);
	ASSERT_EQ(world->get_bonuses().size(), 1u);
	EXPECT_EQ(item(), kept);

	// Falling items feel the pull toward the paddle.
	kept->set_linear_velocity(Vector3());
	// Gravity is off for the body, so the downward speed comes from the pull toward the paddle.
	step(*world, 1);
	EXPECT_LT(kept->get_linear_velocity().y, 0);
}

TEST_F(BonusTest, CollectorAwardFromTheShareCollected)
{
	// Levels at 30 and 70 percent. 3 of 4 is 75%, earning 700. 1 of 3 is 33%, earning 300. Nothing
	// collected, or nothing released, gives no entry.
	host.resources.load("award \"Collector\" { level 30 300; level 70 700; };\n");
	const struct
	{
		unsigned released, collected;
		const char *entry;
		unsigned points;
	} cases[] = {
		{ 4, 3, "Collector (75%)", 700 },
		{ 3, 1, "Collector (33%)", 300 },
		{ 3, 0, nullptr, 0 },  // no points, no entry
		{ 0, 0, nullptr, 0 },  // nothing released
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.collected << " of " << c.released);
		make_world();
		Paddle *paddle = new Paddle(*world, *host.resources.get<PaddleType>("normal paddle"));
		for(unsigned i=0; i<c.released; ++i)
		{
			Bonus *bonus = new Bonus(*world, points());
			// Items are stacked at different depths. Only the first `collected` of them go to the
			// paddle.
			bonus->set_position(Vector3(0, 8, 3+i));
			dContact contact = dContact();
			if(i<c.collected)
				world->collide_paddle_bonus(paddle, bonus, contact);
		}
		unsigned cleared = 0;
		world->signal_level_cleared.connect([&] { ++cleared; });
		// Breaking the only brick clears the level, and the award is decided in that step.
		brick("plain", Vector3(5, 8, 0.5))->hit(5, 5);
		step(*world, 1);
		EXPECT_EQ(cleared, 1u);
		EXPECT_EQ(world->get_awards().size(), c.entry ? 1u : 0u);
		if(c.entry)
		{
			EXPECT_EQ(world->get_awards().count(c.entry), 1u);
			EXPECT_EQ(world->get_awards().begin()->second, c.points);
		}
	}
}

TEST_F(BonusTest, LastBallAndFallingItemsGoInOneSweep)
{
	unsigned lost = 0;
	world->signal_ball_lost.connect([&] { ++lost; return false; });
	Ball *ball = new Ball(*world, *host.resources.get<BallType>("normal ball"));
	ball->set_position(Vector3(0, -12, 0.3));
	// One item dies in the same step, one is still falling.
	Bonus *dying = new Bonus(*world, points());
	dying->set_position(Vector3(2, -7, 3));
	Bonus *falling = new Bonus(*world, points());
	falling->set_position(Vector3(-2, 7, 3));
	// One step loses the ball, kills the item already below the limit and removes the one still
	// falling. No Bonus object may remain.
	step(*world, 1);
	EXPECT_EQ(lost, 1u);
	EXPECT_TRUE(world->get_bonuses().empty());
	EXPECT_TRUE(world->get_balls().empty());
	EXPECT_EQ(WorldTest::count_objects<Bonus>(*world), 0u);
}

} // namespace

/*
 * Exercises links between balls in a gravity-free 20 by 15 world, using a ball type with link
 * distance 2. The tests check when a step forms and breaks a link, how many lightning bolts a link
 * draws at each distance, where bolt points lie, and what happens when either ball or the whole
 * world goes away. Balls are made with new and never deleted by the tests. Instead they are marked
 * dead, and a step clears them, which also empties the world between the cases of a loop. Random
 * is seeded, so the bolt draws repeat.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/link.h"
#include "game/world/random.h"
#include "game/world/world.h"
#include "tests/world/world_fixture.h"

using WorldTest::step;

namespace {

class LinkTest: public testing::Test
{
protected:
	WorldTest::WorldFixture host;
	// Kept in a unique_ptr so a test can destroy the world early with reset.
	std::unique_ptr<World> world;

	void SetUp() override
	{
		host.resources.register_keyword<BallType, BallType, true>("ball");
		host.resources.load("ball \"normal ball\" { };\nball \"linking\" { link_distance 2; };\n");
		world.reset(new World(host, 20, 15));
		world->set_gravity_factor(0);
		Random::seed(7);
	}

	Ball *ball_at(double x, double y)
	{
		// Every ball is of the linking type, so any two close enough link on the next step. z is
		// fixed at 0.3, so only x and y set the distance.
		Ball *b = new Ball(*world, *host.resources.get<BallType>("linking"));
		b->set_position(Vector3(x, y, 0.3));
		return b;
	}

	unsigned link_count() { return WorldTest::count_objects<Link>(*world); }
};

TEST_F(LinkTest, BallsLinkWithinTheDistanceOnly)
{
	Ball *a = ball_at(-1, 5);
	Ball *b = ball_at(1, 5);
	// Exactly the link distance apart: no link.
	step(*world, 1);
	EXPECT_EQ(link_count(), 0u);
	EXPECT_EQ(a->get_link(), nullptr);

	// Moved to 1.5 apart, inside the distance of 2, the balls are joined by one link on the next
	// step, and that link is shared by both.
	b->set_position(Vector3(0.5, 5, 0.3));
	a->set_position(Vector3(-1, 5, 0.3));
	step(*world, 1);
	ASSERT_EQ(link_count(), 1u);
	ASSERT_NE(a->get_link(), nullptr);
	EXPECT_EQ(a->get_link(), b->get_link());
	// The link pulls them together.
	EXPECT_GT(a->get_linear_velocity().x, 0);
	EXPECT_LT(b->get_linear_velocity().x, 0);
	step(*world, 1);
	EXPECT_EQ(link_count(), 1u);

	// Torn apart: the link breaks in that step and goes after it.
	b->set_position(Vector3(3, 5, 0.3));
	a->set_position(Vector3(-3, 5, 0.3));
	step(*world, 1);
	EXPECT_EQ(link_count(), 0u);
	EXPECT_EQ(a->get_link(), nullptr);
	EXPECT_EQ(b->get_link(), nullptr);
}

TEST_F(LinkTest, BoltCountGrowsAsTheBallsNear)
{
	// Bolt counts rise from 1 at distance 2 to 6 at contact, and drop to 0 from 2.5 on however far
	// apart, up to 1e30.
	const struct
	{
		double distance;
		unsigned bolts;
	} cases[] = {
		{ 2, 1 }, { 1, 3 }, { 0.2, 5 }, { 0, 6 },
		// Snapped far apart: no bolt rather than a wrapped count.
		{ 2.3, 1 }, { 2.5, 0 }, { 20, 0 }, { 1e30, 0 },
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.distance);
		Ball *a = ball_at(0, 5);
		Ball *b = ball_at(0, 5);
		b->set_position(Vector3(c.distance, 5, 0.3));
		// The Link is built directly with 2 instead of by a step, so distances beyond
		// link_distance still get a link to measure.
		Link *link = new Link(*world, *a, *b, 2);
		link->tick(WorldTest::default_step);
		EXPECT_EQ(link->get_bolts().size(), c.bolts);
		for(const Link::Bolt &bolt: link->get_bolts())
		{
			// Each bolt is a row of offsets pinned to 0 at both ends, so it starts and finishes on
			// the balls.
			ASSERT_EQ(bolt.offsets.size(), Link::bolt_points);
			EXPECT_EQ(bolt.offsets.front(), 0);
			EXPECT_EQ(bolt.offsets.back(), 0);
		}
		// Velocities must stay finite even at distance 0, where there is no direction between the
		// balls, and at 1e30.
		for(Vector3 f: { a->get_linear_velocity(), b->get_linear_velocity() })
			EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
		// Killing both balls and stepping clears this case's objects before the next case places
		// new ones.
		a->set_dead();
		b->set_dead();
		step(*world, 1);
	}
}

TEST_F(LinkTest, BoltsRunFromBallToBall)
{
	// Level, vertical and zero-length links all draw finite bolts whose ends
	// are the ball centres.
	const Vector3 offsets[] = { Vector3(1, 0.5, 0), Vector3(0, 0, 1), Vector3(0, 0, 0) };
	for(const Vector3 &o: offsets)
	{
		SCOPED_TRACE(testing::Message() << o.x << " " << o.y << " " << o.z);
		Ball *a = ball_at(0, 5);
		Ball *b = ball_at(0, 5);
		b->set_position(a->get_position()+o);
		Link *link = new Link(*world, *a, *b, 2);
		// Three bolts are forced, so the loop can take each by index at any distance.
		link->set_bolt_count(3);
		for(unsigned i=0; i<3; ++i)
		{
			Link::Bolt bolt = link->get_bolts()[i];
			// Nine offsets with zeros at the ends; the size check below passes only if
			// Link::bolt_points is nine.
			bolt.offsets = { 0, 0.1f, -0.2f, 0.3f, 0.05f, 0.3f, 0.1f, -0.1f, 0 };
			std::vector<Vector3> points = link->get_bolt_points(bolt);
			ASSERT_EQ(points.size(), Link::bolt_points);
			for(const Vector3 &p: points)
				ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
			EXPECT_NEAR((points.front()-a->get_position()).length_squared(), 0, 1e-20);
			EXPECT_NEAR((points.back()-b->get_position()).length_squared(), 0, 1e-20);
			// Displaced across the link, never along it.
			double len2 = o.length_squared();
			if(len2>0)
			{
				// Nine points make eight equal spans, so points[3] lies 3/8 of the way from a to b
				// and the offsets move it only sideways. The zero-length case skips this, since
				// len2 is 0.
				EXPECT_NEAR((points[3]-a->get_position()).dot(o)/len2, 3.0/8, 1e-6);
			}
		}
		a->set_dead();
		b->set_dead();
		step(*world, 1);
	}
}

TEST_F(LinkTest, DeletingEitherBallUnlinksTheOther)
{
	for(int which=0; which<2; ++which)
	{
		// One unit apart, within the distance of 2, so the first step links them.
		Ball *a = ball_at(-0.5, 5);
		Ball *b = ball_at(0.5, 5);
		step(*world, 1);
		ASSERT_EQ(link_count(), 1u);
		(which ? b : a)->set_dead();
		// The step that removes the dead ball must also drop the link and clear the survivor's
		// pointer to it.
		step(*world, 1);
		Ball *other = which ? a : b;
		EXPECT_EQ(other->get_link(), nullptr);
		EXPECT_EQ(link_count(), 0u);
		other->set_dead();
		step(*world, 1);
	}
}

TEST_F(LinkTest, LinkAndBallsGoInAnyOrder)
{
	Ball *a = ball_at(-0.5, 5);
	Ball *b = ball_at(0.5, 5);
	// Deleting a link outright, with no step, must clear both balls' pointers.
	delete new Link(*world, *a, *b, 2);
	EXPECT_EQ(a->get_link(), nullptr);
	EXPECT_EQ(b->get_link(), nullptr);

	// A World destroyed with a live link, balls and all.
	step(*world, 1);
	// The step links the still-close balls again, leaving a live link for the world's destructor
	// to meet along with its balls.
	ASSERT_EQ(link_count(), 1u);
	world.reset();
}

} // namespace

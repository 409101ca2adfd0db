/*
 * Tests for the game's World: ODE gravity from level and difficulty, wall quad geometry, awards
 * present at construction, body sleeping and waking, removal of dead objects, floor and wall
 * contact surfaces, quake pushes, the brick barrier, Collider2 argument ordering, and seeded
 * determinism. Each test builds a World on the fixture host, whose settings and resources it may
 * change before construction. Physics tests place Blocks or game objects, advance the simulation
 * with step() or World::tick, and check ODE body state or contact counts. The determinism test
 * reruns this same executable as a child process, filtered to the WriteHash helper.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "game/world/award.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/bonus.h"
#include "game/world/bonus_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/collider.h"
#include "game/world/random.h"
#include "game/world/wall.h"
#include "game/world/world.h"
#include "tests/world/world_fixture.h"

using WorldTest::Block;
using WorldTest::step;

namespace {

// Shared fixture: a fresh WorldFixture host for each test plus a lookup for the world's walls.
class WorldCoreTest: public testing::Test
{
protected:
	WorldTest::WorldFixture host;

	// Scans the world's objects linearly for the Wall on the given side and throws
	// std::logic_error if there is none, so a test never goes on with a missing wall.
	Wall &wall(World &world, int side)
	{
		for(Object *obj: world.get_objects())
			if(Wall *w = dynamic_cast<Wall *>(obj))
				if(w->get_side()==side)
					return *w;
		throw std::logic_error("no such wall");
	}
};

TEST_F(WorldCoreTest, GravityFollowsLevelAndDifficulty)
{
	// With a default host the expected ODE z gravity is -(2*8)-1 = -17 for a reported gravity of
	// 8.
	World world(host, 20, 15);
	dVector3 g;
	dWorldGetGravity(world.get_ode_world(), g);
	EXPECT_EQ(g[0], 0);
	EXPECT_EQ(g[1], 0);
	EXPECT_EQ(g[2], -17);
	EXPECT_EQ(world.get_gravity(), 8);

	// Difficulty 0 scales a requested gravity of 8 down to 16/3, and the ODE value follows as
	// -(2*16/3)-1.
	host.settings.difficulty = 0;
	world.set_gravity(8);
	EXPECT_FLOAT_EQ(world.get_gravity(), 16.0f/3);
	dWorldGetGravity(world.get_ode_world(), g);
	EXPECT_NEAR(g[2], -(2*16.0/3)-1, 1e-5);

	// A factor of 0.5 halves only the scaled part: -(2*0.5*16/3)-1 = -(16/3)-1, so the constant -1
	// is not scaled.
	world.set_gravity_factor(0.5f);
	dWorldGetGravity(world.get_ode_world(), g);
	EXPECT_NEAR(g[2], -(16.0/3)-1, 1e-5);
}

TEST_F(WorldCoreTest, WallQuads)
{
	// For a 20 by 15 floor the quad spans x from -10 to 10 and y from 0 to 15, and t reaches 15/20
	// = 0.75 so the texture keeps its aspect ratio.
	auto floor = Wall::get_quad(Wall::FLOOR, 20, 15);
	const float corners[4][5] = {
		{ -10, 0, 0, 0, 0 }, { 10, 0, 1, 0, 0 }, { 10, 15, 1, 0.75f, 0 }, { -10, 15, 0, 0.75f, 0 }
	};
	for(unsigned i=0; i<4; ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(floor[i].x, corners[i][0]);
		EXPECT_EQ(floor[i].y, corners[i][1]);
		EXPECT_EQ(floor[i].z, 0);
		EXPECT_EQ(floor[i].s, corners[i][2]);
		EXPECT_EQ(floor[i].t, corners[i][3]);
		EXPECT_EQ(floor[i].a, 1);
	}
	// Side walls are opaque where they meet the floor (z == 0) and fully transparent at their
	// other edge.
	for(int side: { Wall::LEFT, Wall::RIGHT, Wall::FAR })
		for(const Wall::Vertex &v: Wall::get_quad(side, 20, 15))
			EXPECT_EQ(v.a, v.z==0 ? 1 : 0) << side;
}

TEST_F(WorldCoreTest, ImmortalAwardFromTheStart)
{
	// The award is registered and loaded before the World is built, so a level 1 entry must
	// already be granted by the constructor, with 500 as its value.
	host.resources.register_keyword<Award>("award");
	host.resources.load("award \"Immortal\" { level 1 500; };");
	World world(host, 20, 15);
	ASSERT_EQ(world.get_awards().count("Immortal"), 1u);
	EXPECT_EQ(world.get_awards().at("Immortal"), 500u);
}

TEST_F(WorldCoreTest, RestingBodiesSleepAndWake)
{
	World world(host, 20, 15);
	Block *block = new Block(world, 1, Vector3(0, 5, 0.5));
	// The first step finds the contact; the next twenty count 400 ms down.
	step(world, 20);
	EXPECT_TRUE(dBodyIsEnabled(block->get_body()));
	EXPECT_TRUE(block->is_awake());
	step(world, 1);
	EXPECT_FALSE(dBodyIsEnabled(block->get_body()));
	EXPECT_FALSE(block->is_awake());
	// Two sleeping objects, or a sleeping one and a wall, get no joints.
	EXPECT_EQ(world.get_contact_joints(), 0u);

	block->add_force(Vector3(0, 0, 1));
	step(world, 1);
	EXPECT_TRUE(dBodyIsEnabled(block->get_body()));
	EXPECT_TRUE(block->is_awake());
	EXPECT_GT(world.get_contact_joints(), 0u);
}

// With optimisation off the body stays enabled on every tick and its contact count stays zero, yet
// ODE contact joints are still created.
TEST_F(WorldCoreTest, WithoutOptimisationNothingSleeps)
{
	host.settings.optimize_physics = false;
	World world(host, 20, 15);
	Block *block = new Block(world, 1, Vector3(0, 5, 0.5));
	for(unsigned i=0; i<100; ++i)
	{
		world.tick(WorldTest::default_step);
		ASSERT_TRUE(dBodyIsEnabled(block->get_body()));
		ASSERT_EQ(block->get_contacts(), 0u);
	}
	EXPECT_GT(world.get_contact_joints(), 0u);
}

TEST_F(WorldCoreTest, SupportComesFromBelowOnly)
{
	World world(host, 20, 15);
	// Side by side in the air: neither supports the other, so they never
	// settle, while the one on the floor does.
	host.settings.optimize_physics = true;
	Block *floating_a = new Block(world, 1, Vector3(-3, 5, 5));
	Block *floating_b = new Block(world, 1, Vector3(-2.1, 5, 5));
	dBodySetGravityMode(floating_a->get_body(), 0);
	dBodySetGravityMode(floating_b->get_body(), 0);
	// This pair is stacked on the floor, so the lower one is supported by the floor and the upper
	// one by the lower one; both are expected to fall asleep.
	Block *bottom = new Block(world, 1, Vector3(3, 5, 0.5));
	Block *top = new Block(world, 1, Vector3(3, 5, 1.45));
	// Held still in the air with one resting on it: a body above is no
	// support.
	Block *held = new Block(world, 1, Vector3(-3, 9, 5));
	new Block(world, 1, Vector3(-3, 9, 5.99));
	// A kinematic body ignores gravity and contact forces, so it stays in place without being
	// supported from below.
	dBodySetKinematic(held->get_body());
	step(world, 60);
	EXPECT_TRUE(dBodyIsEnabled(floating_a->get_body()));
	EXPECT_TRUE(dBodyIsEnabled(floating_b->get_body()));
	EXPECT_TRUE(dBodyIsEnabled(held->get_body()));
	EXPECT_FALSE(dBodyIsEnabled(bottom->get_body()));
	EXPECT_FALSE(dBodyIsEnabled(top->get_body()));
}

TEST_F(WorldCoreTest, DeadObjectsGoAfterTheStep)
{
	World world(host, 20, 15);
	Block *block = new Block(world, 1, Vector3(0, 5, 0.5));
	unsigned before = world.get_objects().size();
	// Marking an object dead leaves it in the object list until the next step removes it.
	block->set_dead();
	EXPECT_EQ(world.get_objects().size(), before);
	step(world, 1);
	EXPECT_EQ(world.get_objects().size(), before-1);
}

TEST_F(WorldCoreTest, FloorFrictionAndWallBounce)
{
	World world(host, 20, 15);
	Block block(world, 1, Vector3(0, 5, 0.5));
	// Each entry pairs a friction factor with the contact mu the floor is expected to give;
	// factors 1 and 2 both yield float max, that is unlimited friction.
	const struct
	{
		float factor;
		double mu;
	} frictions[] = { { 1, std::numeric_limits<float>::max() }, { 0.5f, 1 }, { 0, 0 }, { 2, std::numeric_limits<float>::max() } };
	for(const auto &f: frictions)
	{
		world.set_friction(f.factor);
		dContact contact = dContact();
		EXPECT_TRUE(world.collide_wall_object(&wall(world, Wall::FLOOR), &block, contact));
		EXPECT_EQ(contact.surface.mu, f.mu) << f.factor;
		// A floor contact sets no surface mode flags, so it does not bounce.
		EXPECT_EQ(contact.surface.mode, 0);
	}
	// Contacts with every other wall are fully elastic: bounce 1 with a minimum bounce velocity of
	// 0.03.
	for(int side: { Wall::LEFT, Wall::RIGHT, Wall::FAR })
	{
		dContact contact = dContact();
		EXPECT_TRUE(world.collide_wall_object(&wall(world, side), &block, contact));
		EXPECT_EQ(contact.surface.mode, dContactBounce);
		EXPECT_EQ(contact.surface.bounce, 1.0);
		EXPECT_EQ(contact.surface.bounce_vel, 0.03);
	}
}

/* Every class of body that lies on the floor is pushed up by a quake: the
push goes to what the step takes for a body with mass, so a class that lost
its dynamic bit would barely move. */
TEST_F(WorldCoreTest, QuakePushesWhatLiesOnTheFloor)
{
	host.resources.register_ball_and_paddle();
	host.resources.register_keyword<BrickType, BrickType, true>("brick");
	host.resources.register_keyword<BonusType, BonusType, true>("bonus");
	host.resources.load("ball \"normal ball\" { };\n"
	                    "bonus \"points\" { score 100; };\n"
	                    "brick \"plain\" { color \"red\" { color 1 0 0; }; };\n");
	const Vector3 place(0, 5, 0.5);
	// Each entry names a kind of body and says how to build one resting on the floor; the bonus
	// item and the ball get their own heights so they start in contact with it.
	const struct
	{
		const char *what;
		std::function<DynamicObject *(World &)> make;
	} lying[] = {
	    {"block", [&](World &w) { return new Block(w, 1, place); }},
	    {"brick",
	     [&](World &w)
	     {
		     Brick *b = new Brick(w, *host.resources.get<BrickType>("plain"));
		     b->set_position(place);
		     return b;
	     }},
	    {"bonus item",
	     [&](World &w)
	     {
		     Bonus *b = new Bonus(w, *host.resources.get<BonusType>("points"));
		     b->set_position(Vector3(0, 5, 0.3));
		     return b;
	     }},
	    {"ball",
	     [&](World &w)
	     {
		     const BallType &type = *host.resources.get<BallType>("normal ball");
		     Ball *b = new Ball(w, type);
		     b->set_position(Vector3(0, 5, type.get_body_radius()));
		     return b;
	     }},
	};
	for(const auto &l : lying)
	{
		SCOPED_TRACE(l.what);
		World world(host, 20, 15);
		DynamicObject *body = l.make(world);
		// Two steps let the body settle onto the floor before the quake starts, and the phase must
		// still be 0 then.
		step(world, 2);
		EXPECT_EQ(world.get_quake_phase(), 0);
		world.set_quake(100);
		step(world, 1);
		// One step after set_quake(100) the phase is expected at 1.2 and the scale at sqrt(0.5).
		EXPECT_FLOAT_EQ(world.get_quake_phase(), 1.2f);
		EXPECT_FLOAT_EQ(world.get_quake_scale(), std::sqrt(0.5f));
		// The phase was 0 in that step's contact, so the push starts with the next.
		step(world, 1);
		EXPECT_GT(body->get_linear_velocity().z, 0.5f);
	}
}

TEST_F(WorldCoreTest, BarrierKeepsBricksAwayFromThePaddle)
{
	World world(host, 20, 15);
	// Above the floor, overlapping the barrier plane y = 2 only.
	Block *block = new Block(world, 1, Vector3(0, 2.2, 5));
	dBodySetGravityMode(block->get_body(), 0);
	step(world, 1);
	EXPECT_EQ(block->get_contacts(), 1u);
	EXPECT_GT(world.get_contact_joints(), 0u);
	step(world, 10);
	// After ten steps the barrier has pushed the block out to at least y = 2.3, away from the
	// paddle side.
	EXPECT_GE(block->get_position().y, 2.3);
}

// A bare Object with no other type, used as the partner that only matches the Object slot.
struct Probe: Object
{
	explicit Probe(World &w): Object(w) { }
};

TEST_F(WorldCoreTest, ColliderMatchesEitherOrder)
{
	World world(host, 20, 15);
	Probe probe(world);
	Wall &floor = wall(world, Wall::FLOOR);
	std::vector<std::pair<Object *, Object *>> calls;
	bool answer = true;
	// The callback records the argument order it received and returns the current value of answer.
	Collider2<Wall, Object> collider([&](Wall *w, Object *o, dContact &) {
		calls.emplace_back(w, o);
		return answer;
	});
	dContact contact;
	EXPECT_EQ(collider.collide(&probe, &floor, contact), Collider::ACCEPT);
	EXPECT_EQ(collider.collide(&floor, &probe, contact), Collider::ACCEPT);
	answer = false;
	EXPECT_EQ(collider.collide(&floor, &probe, contact), Collider::DROP);
	// All three calls reach the callback with the Wall first, even when the arguments were passed
	// in the other order.
	ASSERT_EQ(calls.size(), 3u);
	for(const auto &c: calls)
	{
		EXPECT_EQ(c.first, &floor);
		EXPECT_EQ(c.second, &probe);
	}
	Collider2<Wall, Wall> walls([&](Wall *, Wall *, dContact &) { return true; });
	// A Collider2 whose types don't match the pair, or whose second object is null, reports
	// NOT_MINE without calling its callback.
	EXPECT_EQ(walls.collide(&probe, &floor, contact), Collider::NOT_MINE);
	EXPECT_EQ(walls.collide(&floor, nullptr, contact), Collider::NOT_MINE);
}

// Blocks thrown about with the game's generator.
std::uint64_t run_scene(WorldTest::WorldFixture &host)
{
	// Seeding first makes every Random::unit() call below, and any the world makes, repeat from
	// run to run.
	Random::seed(1234);
	World world(host, 12, 10);
	for(unsigned i=0; i<6; ++i)
	{
		// Six blocks spaced 1.5 apart along x, from -4 to 3.5, at random heights and with random
		// planar and angular velocities.
		Block *b = new Block(world, 0.8, Vector3(-4+1.5*i, 3+Random::unit()*5, 0.4+Random::unit()*3));
		b->set_linear_velocity(Vector3(Random::unit()*10-5, Random::unit()*10-5, 0));
		b->set_angular_velocity(Vector3(Random::unit(), Random::unit(), Random::unit()));
	}
	// After 500 steps the whole world state is reduced to a single hash for comparison.
	step(world, 500);
	return WorldTest::state_hash(world);
}

TEST_F(WorldCoreTest, SameSeedSameWorld)
{
	std::uint64_t first = run_scene(host);
	// A second, separate fixture must give the same hash, so no state is carried over between
	// hosts.
	WorldTest::WorldFixture other;
	EXPECT_EQ(run_scene(other), first);

	// Another process, with its objects at other addresses, agrees.
	const std::string out = testing::TempDir()+"world_hash.txt";
	// The old file is removed so that a child that fails to write can't pass on a stale hash.
	std::remove(out.c_str());
	// readlink doesn't null-terminate, so the buffer starts zeroed and at most size-1 bytes are
	// read.
	char self[4096] = {};
	ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self)-1), 0);
	std::string cmd = "WORLD_HASH_OUT=" + out + " '" + self +
		"' --gtest_filter=WorldCoreTest.WriteHash >/dev/null 2>&1";
	// The child must exit with status 0; if it writes nothing, child stays 0 and the comparison
	// below fails.
	ASSERT_EQ(std::system(cmd.c_str()), 0);
	std::ifstream in(out);
	std::uint64_t child = 0;
	in >> child;
	EXPECT_EQ(child, first);
}

// Run by the test above in a child process.
TEST_F(WorldCoreTest, WriteHash)
{
	const char *out = std::getenv("WORLD_HASH_OUT");
	// Without the variable this is a normal test run, so the test skips rather than writing
	// anywhere.
	if(!out)
		GTEST_SKIP() << "runs as a helper of SameSeedSameWorld";
	std::ofstream(out) << run_scene(host);
}

} // namespace

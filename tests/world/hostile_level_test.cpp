// Level and type files that stay inside the loaders' limits yet once aborted
// the game, froze it or left a level that could never be cleared: each is
// either refused where it is written, or plays on with every brick inside
// the play box and the bricks left counted as the rules say.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/bonus.h"
#include "game/world/bonus_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/collision_category.h"
#include "game/world/color_scheme.h"
#include "game/world/level.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/pair_rota.h"
#include "game/world/world.h"
#include "kov/datafile/parser.h"
#include "kov/io/memory.h"
#include "tests/support/gl_test_context.h"
#include "tests/world/rota_watch.h"
#include "tests/world/world_fixture.h"

using KovTest::error_of;

namespace {

const char types[] =
	"brick \"normal\" { color \"red\" { color 1 0 0; }; };\n"
	"brick \"steel\" { indestructible true; color \"grey\" { }; };\n"
	"bonus \"points\" { score 1; };\n";

// n bricks, one a line, the i-th (from 0) at where(i).
template<typename F>
std::string bricks(unsigned n, F where)
{
	std::string text;
	for(unsigned i=0; i<n; ++i)
		text += "brick \"normal\" { "+where(i)+" };\n";
	return text;
}

std::string same_spot(unsigned n)
{
	return bricks(n, [](unsigned) { return std::string("position 0 8;"); });
}

std::string num(double v)
{
	return std::to_string(v);
}

std::string repeated(const std::string &piece, unsigned n)
{
	std::string text;
	for(unsigned i = 0; i < n; ++i)
		text += piece;
	return text;
}

const int any = -1;

struct Case
{
	const char *what;
	std::string types;
	std::string level;
	// Where and why the load stops; empty when the level loads.
	std::string error;
	unsigned difficulty;
	// What the rules leave after ten seconds, or any: overlapping bricks
	// fling each other about, and those flung out of the box are lost.
	int bricks_left;
	// The bricks left must lie on the floor at the end.
	bool on_floor;
};

void load(Level &level, const std::string &text, Kov::DataFile::Collection &coll)
{
	Kov::IO::Memory mem(text.data(), text.size());
	Kov::DataFile::Parser parser(mem, "case.level");
	Level::Loader loader(level, coll);
	loader.load(parser);
}

// The host's brick, colour scheme and bonus keywords with the common types,
// then a case's own types and its level: what the loaders threw, or
// "(nothing thrown)".
std::string load_case(WorldTest::WorldFixture &host, Level &level, const std::string &case_types,
	const std::string &text)
{
	host.resources.register_level_keywords();
	host.resources.load(types);
	return error_of<Kov::Exception>([&]{
		host.resources.load(case_types);
		load(level, text, host.resources);
	});
}

// Checks a load against the error a case expects: true when the level
// loaded and is there to be stepped.
bool loaded_as_expected(const std::string &error, const std::string &expected)
{
	if(!expected.empty())
	{
		EXPECT_EQ(error, expected);
		return false;
	}
	EXPECT_EQ(error, "(nothing thrown)");
	return error=="(nothing thrown)";
}

std::vector<const Brick *> bricks_of(const World &world)
{
	std::vector<const Brick *> result;
	for(const Object *obj: world.get_objects())
		if(const Brick *b = dynamic_cast<const Brick *>(obj))
			result.push_back(b);
	return result;
}

} // namespace

TEST(HostileLevelTest, RefusedWhereWrittenOrPlayedWithinTheBox)
{
	const std::string one = "brick \"normal\" { position 0 8; };\n";
	const Case cases[] = {
		// Flung out at thousands of units a second; the physics aborted.
		{ "far wall far away", "", "brick \"normal\" { position 0 1000; };", "", 1, 0, false },
		{ "side far away", "", "brick \"normal\" { position 1000 8; };", "", 1, 0, false },
		// Thrown upward for good: the level could never be cleared.
		{ "behind the far wall", "", "brick \"normal\" { position 0 40; };", "", 1, 0, false },
		{ "further behind", "", "brick \"normal\" { position 0 90; };", "", 1, 0, false },
		{ "behind by 85", "", "brick \"normal\" { position 0 100; };", "", 1, 0, false },
		{ "beside the wall", "", "brick \"normal\" { position 30 8; };", "", 1, 0, false },
		{ "under the floor", "", "brick \"normal\" { position 0 8; layer -5; };", "", 1, 0, false },
		{ "just past the box's far side", "", "brick \"normal\" { position 0 20.5; };", "", 1, 0, false },
		{ "just past the box's left side", "", "brick \"normal\" { position -15.5 8; };", "", 1, 0, false },
		{ "just past the open end", "", "brick \"normal\" { position 0 -5.5; };", "", 1, 0, false },
		{ "just over the box", "", "brick \"normal\" { position 0 8; layer 19.6; };", "", 1, 0, false },
		{ "high inside the box falls back", "", "brick \"normal\" { position 0 8; layer 18; };", "", 1, 1, true },
		{ "a lost one beside one in place", "", "brick \"normal\" { position 0 1000; };\n"+one, "", 1, 1, true },
		// Never counted, so losing it changes nothing.
		{ "lost indestructible", "", "brick \"steel\" { position 0 1000; };\n"+one, "", 1, 1, true },

		// Gravity pulling up, or not at all, at each difficulty.
		{ "gravity -1000", "", "gravity -1000;\n"+one, "", 1, 1, true },
		{ "gravity -0.75, easiest", "", "gravity -0.75;\n"+one, "", 0, 1, true },
		{ "gravity -0.5", "", "gravity -0.5;\n"+one, "", 1, 1, true },
		{ "gravity -0.375", "", "gravity -0.375;\n"+one, "", 2, 1, true },
		{ "gravity -0.3, hardest", "", "gravity -0.3;\n"+one, "", 3, 1, true },
		{ "gravity 0", "", "gravity 0;\n"+one, "", 3, 1, true },

		// Bricks on one spot: every pair touched in every step.
		{ "as many as allowed on one spot", "", same_spot(Level::Loader::max_overlap), "", 1, any, false },
		{ "one more", "", same_spot(Level::Loader::max_overlap+1), "case.level:9:\nToo many overlapping bricks", 1, 0, false },
		{ "4096 on one spot", "", same_spot(4096), "case.level:9:\nToo many overlapping bricks", 1, 0, false },
		{ "nine sharing one corner", "",
			bricks(9, [](unsigned i) { return "position "+num(i*0.1)+" "+num(8+i*0.1)+";"; }),
			"case.level:9:\nToo many overlapping bricks", 1, 0, false },
		{ "eight around one corner", "",
			bricks(8, [](unsigned i) { return "position "+num(i%2*0.9)+" "+num(8+i/2%2*0.9)+"; layer "+num(i/4*0.9)+";"; }),
			"", 1, any, false },
		{ "a row overlapping by four fifths", "",
			bricks(60, [](unsigned i) { return "position "+num(-6+i*0.2)+" 8;"; }), "", 1, any, false },
		{ "a row overlapping by nine tenths", "",
			bricks(60, [](unsigned i) { return "position "+num(-6+i*0.1)+" 8;"; }),
			"case.level:9:\nToo many overlapping bricks", 1, 0, false },
		{ "turned bricks in a tight ring", "",
			bricks(12, [](unsigned i) { return "position "+num(2*std::cos(i*0.5236))+" "+num(8+2*std::sin(i*0.5236))+"; angle "+num(i*30)+";"; }),
			"", 1, any, false },

		// Types: debris that has no colour to take, an effect over before it
		// starts, and a bonus gravity of 0, which plays on.
		{ "colourless debris", "brick \"dust\" { };\nbrick \"x\" { color \"c\" { }; explode \"dust\" { }; };\n", one,
			"test.data:2:\ntest.data:2:\nInvalid value", 1, 0, false },
		{ "debris with a colour", "brick \"dust\" { color \"c\" { }; };\nbrick \"x\" { color \"c\" { }; explode \"dust\" { }; };\n", one,
			"", 1, 1, true },
		{ "negative duration", "bonus \"x\" { duration -1; unlimited_balls; };\n", one, "test.data:1:\ntest.data:1:\nInvalid value", 1, 0, false },
		{ "bonus gravity 0", "bonus \"x\" { duration 5; gravity 0; };\n", one, "", 1, 1, true },

		// Laid out and drawn in every frame that shows it; the bound counts
		// characters, of up to four bytes each.
		{ "a title as long as allowed", "", "title \""+repeated("\xF0\x9F\x98\x80", Level::max_title_length)+"\";\n"+one,
			"", 1, 1, true },
		{ "one character more", "", "title \""+repeated("e", Level::max_title_length+1)+"\";\n"+one,
			"case.level:1:\nTitle too long", 1, 0, false },
		{ "a title of four megabytes", "", "title \""+repeated("e", 4<<20)+"\";\n"+one,
			"case.level:1:\nTitle too long", 1, 0, false },
	};

	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.what);
		WorldTest::WorldFixture host;
		host.settings.difficulty = c.difficulty;
		Level level;
		if(!loaded_as_expected(load_case(host, level, c.types, c.level), c.error))
			continue;

		std::unique_ptr<World> world(level.create_world(host));
		bool cleared = false;
		world->signal_level_cleared.connect([&cleared]{ cleared = true; });
		bool escaped = false;
		// Ten seconds of the default physics quality.
		for(unsigned i=0; (i<1000 && !escaped); ++i)
		{
			world->tick(Kov::Time::msec*10);
			for(const Brick *b: bricks_of(*world))
				escaped |= !world->in_play_box(b->get_position());
		}
		EXPECT_FALSE(escaped);
		unsigned destructible = 0;
		for(const Brick *b: bricks_of(*world))
			destructible += !b->get_type().get_indestructible();
		EXPECT_EQ(world->get_bricks_left(), destructible);
		if(c.bricks_left!=any)
		{
			EXPECT_EQ(world->get_bricks_left(), unsigned(c.bricks_left));
		}
		EXPECT_EQ(cleared, destructible==0);
		if(c.on_floor)
		{
			for(const Brick *b: bricks_of(*world))
				EXPECT_NEAR(b->get_position().z, 0.5, 0.05);
		}
	}
}

// The pull into the floor never fades or turns, nor grows past what a level
// can ask, whatever the level's gravity, the difficulty or a bonus factor ask.
TEST(HostileLevelTest, PullIntoTheFloorStaysDownward)
{
	WorldTest::WorldFixture host;
	for(unsigned difficulty: { 0u, 1u, 2u, 3u })
		for(float gravity: { -1000.0f, -0.75f, -0.3f, 0.0f, 8.0f })
			for(float factor : {-1e30f, -0.5f, 0.0f, 0.001f, 0.4f, 1.0f, 1000.0f, 1e30f})
			{
				SCOPED_TRACE(testing::Message() << difficulty << " " << gravity << " " << factor);
				host.settings.difficulty = difficulty;
				World world(host, 20, 15);
				world.set_gravity(gravity);
				world.set_gravity_factor(factor);
				dVector3 g;
				dWorldGetGravity(world.get_ode_world(), g);
				float pull =
				    std::clamp(world.get_gravity() * factor, -World::max_pull_gravity, World::max_pull_gravity);
				float expected = std::max(2 * pull + 1, World::least_pull);
				EXPECT_FLOAT_EQ(g[2], -expected);
			}
}

// Every brick carries a bonus that adds two balls, and those balls break
// bricks in passing and pick up what they release: the balls multiply up to
// the World's cap, and the bonuses collected at the cap add none.
TEST(HostileLevelTest, BallsFromBonusesStopAtTheCap)
{
	WorldTest::WorldFixture host;
	host.resources.register_level_keywords();
	host.resources.load(types);
	host.resources.load("ball \"normal ball\" { };\n"
	                    "ball \"collector\" { power 3; collect_bonuses true; };\n"
	                    "bonus \"two more\" { new_ball \"collector\"; new_ball \"collector\"; };\n");

	// Pulled up the table, no ball leaves by the open end.
	Level level;
	load(level,
	     "gravity -2;\n" + bricks(91,
	                              [](unsigned i) {
		                              return "position " + num(-9 + i % 13 * 1.5) + " " + num(4 + i / 13 * 1.5) +
		                                     "; bonus \"two more\";";
	                              }),
	     host.resources);
	std::unique_ptr<World> world(level.create_world(host));
	Ball *first = new Ball(*world, *host.resources.get<BallType>("collector"));
	first->set_position(Vector3(0, 2, 0.42));

	std::size_t most = 0;
	for(unsigned i = 0; i < 1000; ++i)
	{
		world->tick(Kov::Time::msec * 10);
		most = std::max(most, world->get_balls().size());
		ASSERT_LE(world->get_balls().size(), World::max_balls) << "step " << i;
	}
	// Each bonus adds two to the first ball: the cap is met only when a
	// bonus added one and refused its second.
	EXPECT_EQ(most, World::max_balls);
	EXPECT_EQ(world->get_most_balls(), World::max_balls);
}

namespace {

// 16 x 16 across and the given number of layers of unit cubes, their centres
// the given distance apart.
std::string block(unsigned layers, float apart, float gravity)
{
	std::string text = "size 60 40;\ngravity "+num(gravity)+";\n";
	for(unsigned i=0; i<256*layers; ++i)
		text += "brick \"normal\" { position "+num(-8+(i%16)*apart)+" "+num(4+(i/16%16)*apart)+"; layer "+num((i/256)*apart)+"; };\n";
	return text;
}

/* Tiles of long bricks, 40 along and 40 across half a unit apart on one
layer: each crosses the 40 of the other way, 1600 overlapping pairs a tile,
never more than two deep. */
std::string long_crossing(unsigned tiles)
{
	std::string text = "size 200 150;\n";
	for(unsigned t=0; t<tiles; ++t)
	{
		double cx = -66+(t%3)*22.0, cy = 12+(t/3)*22.0;
		for(unsigned i=0; i<40; ++i)
		{
			text += "brick \"long\" { position "+num(cx)+" "+num(cy-9.75+i*0.5)+"; };\n";
			text += "brick \"long\" { position "+num(cx-9.75+i*0.5)+" "+num(cy)+"; angle 90; };\n";
		}
	}
	return text;
}

// n very long bricks along and n across on them: n x n pairs that touch.
std::string touching_crossing(unsigned n)
{
	std::string text = "size 200 150;\n";
	for(unsigned i=0; i<n; ++i)
		text += "brick \"longest\" { position 0 "+num(3+i*0.5)+"; };\n";
	for(unsigned i=0; i<n; ++i)
		text += "brick \"longest\" { position "+num(i*0.5-n*0.25)+" 35; layer 1; angle 90; };\n";
	return text;
}

} // namespace

namespace
{

using Key = PairRota::Key;

// The pairs of two bricks the collision search finds in the World as it
// stands, but for bricks outside the play box, which the step deletes before
// its search.
std::set<Key> brick_pairs_found(const World &world)
{
	struct Search
	{
		const World &world;
		std::set<Key> found;
	} search{world, {}};
	dSpaceCollide(world.get_space(), &search,
	              [](void *data, dGeomID g1, dGeomID g2)
	              {
		              Search &s = *static_cast<Search *>(data);
		              auto in_box = [&s](dGeomID g) {
			              const Brick *brick = dynamic_cast<const Brick *>(static_cast<Object *>(dGeomGetData(g)));
			              return !brick || s.world.in_play_box(brick->get_position());
		              };
		              if(dGeomGetCategoryBits(g1) == CollisionCategory::brick &&
		                 dGeomGetCategoryBits(g2) == CollisionCategory::brick && in_box(g1) && in_box(g2))
			              s.found.insert(PairRota::key_of(g1, g2));
	              });
	return search.found;
}

// Whether a pair has an object numbered from `fresh` on; the barrier, which
// has no object, has the highest number.
bool has_fresh_object(Key key, std::uint64_t fresh)
{
	auto fresh_number = [fresh](std::uint32_t n) { return n != 0xffffffffu && n >= fresh; };
	return fresh_number(std::uint32_t(key >> 32)) || fresh_number(std::uint32_t(key));
}

std::size_t rounded_up(std::size_t n, std::size_t d)
{
	return (n + d - 1) / d;
}

/* Steps a World, whose objects must never rest (a pair of two resting
bodies is not even searched), and follows its bounded work: the joints made
against the budget; the pairs of two bricks found in every step of one of the
search's rounds that it did not examine, and the most steps in a row such a
pair goes unexamined, against the steps a full round of the most pairs found
needs less one (a bound only where the same pairs stay); and for each group of pairs the most steps in a
row an awake pair, whenever examined, goes without a joint, against the
steps the joints left to the group need to go round its awake pairs less one.
The joints left to a group are worked out here from what the groups before it
took (RotaTest::joints_left). */
class BoundWatch
{
public:
	static constexpr std::size_t groups = JointShare::group_count;

	explicit BoundWatch(World &w) : world(w) {}

	void step()
	{
		std::set<Key> found = brick_pairs_found(world);
		std::uint64_t fresh = world.get_objects().empty() ? 0 : (*world.get_objects().rbegin())->get_creation() + 1;
		world.tick(Kov::Time::msec * 10);
		EXPECT_LE(world.get_contact_joints(), World::max_contact_joints);
		most_joints = std::max<std::size_t>(most_joints, world.get_contact_joints());

		std::vector<Key> examined_keys = world.get_examined_brick_pairs();
		std::set<Key> examined(examined_keys.begin(), examined_keys.end());
		EXPECT_EQ(found.size(), examined.size() + world.get_pairs_passed_over());
		most_found = std::max(most_found, found.size());
		last_found = found.size();
		last_unexamined = 0;
		std::map<Key, unsigned> waits;
		for(const Key &k : found)
		{
			unsigned wait = (examined.count(k) ? 0 : unexamined[k] + 1);
			waits[k] = wait;
			longest_unexamined = std::max(longest_unexamined, wait);
			last_unexamined += wait > 0;
		}
		unexamined.swap(waits);

		rounds.step(found, examined);

		std::vector<World::PairOutcome> outcomes = world.get_pair_outcomes();
		std::size_t awake[groups] = {}, joints[groups] = {};
		for(const World::PairOutcome &c : outcomes)
		{
			awake[group_of(c)] += c.awake;
			joints[group_of(c)] += c.joints;
		}
		most_awake_pairs = std::max(most_awake_pairs, awake[1] + awake[2]);
		std::array<std::size_t, groups> left = RotaTest::joints_left(World::max_contact_joints, joints, awake[2]);
		for(std::size_t g = 0; g < groups; ++g)
		{
			if(awake[g] > left[g] && !left[g])
				ADD_FAILURE() << awake[g] << " awake " << names[g] << " and no joint left to them";
			else if(awake[g] > left[g])
				joint_bound[g] = std::max(joint_bound[g], rounded_up(awake[g], left[g]) - 1);
		}
		// A brick pair the step did not examine keeps its wait.
		std::map<Key, unsigned> without;
		for(const auto &[k, wait] : without_joint)
			if(found.count(k) && !examined.count(k))
				without[k] = wait;
		for(const World::PairOutcome &c : outcomes)
			if(c.awake)
			{
				// A pair with an item made in the step has waited for nothing.
				if(has_fresh_object(c.key, fresh))
					continue;
				unsigned wait = (c.joints ? 0 : without_joint[c.key] + 1);
				without[c.key] = wait;
				longest_without_joint[group_of(c)] = std::max<std::size_t>(longest_without_joint[group_of(c)], wait);
			}
		without_joint.swap(without);
	}

	// The most steps in a row a pair may go unexamined: those a full round of
	// the most pairs found needs, less one.
	std::size_t unexamined_bound() const { return std::max<std::size_t>(rounded_up(most_found, World::max_brick_pairs), 1) - 1; }

	std::size_t most_joints = 0;
	RotaTest::RoundWatch<Key> rounds;
	std::size_t most_found = 0;
	std::size_t last_found = 0;
	std::size_t last_unexamined = 0;
	unsigned longest_unexamined = 0;
	// Of the pairs but those with a ball or the paddle.
	std::size_t most_awake_pairs = 0;
	// For each group: the most steps in a row the joints left allow, none
	// where they go round every awake pair in every step; and the most seen.
	std::size_t joint_bound[groups] = {};
	std::size_t longest_without_joint[groups] = {};

	void expect_joints_within_bounds() const
	{
		for(std::size_t g = 0; g < groups; ++g)
			EXPECT_LE(longest_without_joint[g], joint_bound[g]) << names[g];
	}

private:
	static constexpr const char *names[groups] = {"pairs with a ball or the paddle",
	                                               "pairs with the floor, a wall or an item", "pairs of two bricks"};
	World &world;
	std::map<Key, unsigned> unexamined;
	std::map<Key, unsigned> without_joint;

	static std::size_t group_of(const World::PairOutcome &c) { return static_cast<std::size_t>(c.group); }
};

} // namespace

/* Levels that make the physics push many pairs of bricks apart: past the
overlapping pairs a level may hold they are refused on the brick's line;
within it, and when bricks that only touch crowd in, a second plays with
every pair found throughout a round of the search examined in it, every awake
pair given a joint within the steps the crowd needs to go round, and the joints
within the budget. */
TEST(HostileLevelTest, CrowdedLevelsRefusedOrSteppedWithinTheBound)
{
	const std::string long_types =
		"brick \"long\" { size 20 0.5 1; color \"c\" { }; };\n"
		"brick \"longest\" { size 70 0.5 1; color \"c\" { }; };\n";
	const unsigned group = Level::Loader::max_overlap;
	const std::string groups = bricks(Level::Loader::max_bricks, [group](unsigned i) {
		return "position "+num(-48+i/group%64*1.5)+" "+num(i/group/64*1.5)+";";
	});
	const struct
	{
		const char *what;
		std::string types;
		std::string level;
		std::string error;
	} cases[] = {
	    // A level one pair past the limit is in LevelTest.
	    {"groups at the pair limit", "", groups, ""},
	    {"block at half spacing", "", block(16, 0.5f, 1), "case.level:1388:\nToo many overlapping pairs of bricks"},
	    {"block 0.979 apart", "", block(16, 0.979f, 1), "case.level:1388:\nToo many overlapping pairs of bricks"},
	    {"touching block of 16 x 16 x 2, gravity 1000", "", block(2, 1, 1000), ""},
	    {"long types crossing in six tiles", long_types, long_crossing(6), ""},
	    {"long types crossing in nine tiles", long_types, long_crossing(9),
	     "case.level:720:\nToo many overlapping pairs of bricks"},
	    // More touching pairs than a step looks at.
	    {"long types touching across", long_types, touching_crossing(140), ""},
	};

	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.what);
		WorldTest::WorldFixture host;
		host.settings.optimize_physics = false;
		Level level;
		if(!loaded_as_expected(load_case(host, level, c.types, c.level), c.error))
			continue;

		std::unique_ptr<World> world(level.create_world(host));
		BoundWatch watch(*world);
		for(unsigned i = 0; i < 100; ++i)
			watch.step();
		EXPECT_GT(watch.rounds.rounds, 0u);
		EXPECT_EQ(watch.rounds.missed, 0u);
		watch.expect_joints_within_bounds();
	}
}

namespace
{

// A host whose objects never rest, with the common types: every pair wants
// its joints.
void restless(WorldTest::WorldFixture &host)
{
	host.settings.optimize_physics = false;
	host.resources.register_level_keywords();
	host.resources.load(types);
}

// Bricks put back in place, at rest, before every step: a crowd that stays.
class HeldCrowd
{
public:
	HeldCrowd(World &world, const BrickType &type, const std::vector<Vector3> &p) : places(p)
	{
		for(const Vector3 &place : places)
		{
			bricks.push_back(new Brick(world, type));
			bricks.back()->set_position(place);
		}
	}

	void hold()
	{
		for(std::size_t j = 0; j < bricks.size(); ++j)
		{
			bricks[j]->set_position(places[j]);
			bricks[j]->set_linear_velocity(Vector3());
			bricks[j]->set_angular_velocity(Vector3());
		}
	}

	std::vector<Vector3> places;
	std::vector<Brick *> bricks;
};

// nx x ny x nz places the given distance apart, the lowest layer's centres
// at z.
std::vector<Vector3> grid(unsigned nx, unsigned ny, unsigned nz, float apart, float z)
{
	std::vector<Vector3> places;
	for(unsigned i = 0; i < nx * ny * nz; ++i)
		places.push_back(Vector3(-(float(nx) - 1) * apart / 2 + (i % nx) * apart, 4 + (i / nx % ny) * apart,
		                         z + (i / nx / ny) * apart));
	return places;
}

} // namespace

/* Crowds held in place, each brick overlapping its neighbours a little:
- a block of 16 x 16 x 16 bricks, its bottom layer in the floor: about 46,000
  pairs of two bricks, a round of three steps, and 256 more awake touching
  pairs than there are joints;
- a layer of 64 x 64 bricks of half size lying on the floor, whose floor
  pairs alone have more contacts than there are joints;
- a slab of 64 x 32 x 2 of them, its bottom layer in the floor: three blocks
  a round, and half the joints left to each block's 16,384 pairs.
Every pair is examined at least once a round, every awake pair examined
gets a joint at least every second step in which it is, whatever group it is
in, and the joints never pass the budget. */
TEST(HostileLevelTest, CrowdsGoRoundWithinTheBounds)
{
	const struct
	{
		const char *what;
		const char *type;
		std::vector<Vector3> places;
		std::size_t unexamined_bound;
		std::size_t joint_bound[BoundWatch::groups];
	} crowds[] = {
	    {"block", "normal", grid(16, 16, 16, 0.97f, 0.45f), 2, {0, 0, 1}},
	    {"layer", "half", grid(64, 64, 1, 0.47f, 0.22f), 0, {0, 0, 1}},
	    {"slab", "half", grid(64, 32, 2, 0.47f, 0.22f), 2, {0, 0, 1}},
	};
	for(const auto &c : crowds)
	{
		SCOPED_TRACE(c.what);
		WorldTest::WorldFixture host;
		restless(host);
		host.resources.load("brick \"half\" { size 0.5 0.5 0.5; color \"c\" { }; };\n");
		World world(host, 40, 40);
		HeldCrowd crowd(world, *host.resources.get<BrickType>(c.type), c.places);

		BoundWatch watch(world);
		for(unsigned i = 0; i < 12; ++i)
		{
			crowd.hold();
			watch.step();
		}
		EXPECT_GT(watch.most_awake_pairs, World::max_contact_joints);
		EXPECT_EQ(watch.most_joints, World::max_contact_joints);
		EXPECT_EQ(watch.unexamined_bound(), c.unexamined_bound);
		for(std::size_t g = 0; g < BoundWatch::groups; ++g)
			EXPECT_EQ(watch.joint_bound[g], c.joint_bound[g]) << g;
		EXPECT_LE(watch.longest_unexamined, watch.unexamined_bound());
		EXPECT_EQ(watch.rounds.missed, 0u);
		watch.expect_joints_within_bounds();
	}
}

/* A crowd of more brick pairs than a step examines that falls to fewer, the
top of the block going at once, at the end of a round of three steps or one or
two steps into the next: that step examines all of them, wherever the round
stands. */
TEST(HostileLevelTest, ACrowdThinningOutIsExaminedWhole)
{
	for(unsigned into_round = 0; into_round < 3; ++into_round)
	{
		SCOPED_TRACE(testing::Message() << into_round << " steps into a round");
		WorldTest::WorldFixture host;
		restless(host);
		World world(host, 40, 40);
		HeldCrowd crowd(world, *host.resources.get<BrickType>("normal"), grid(16, 16, 16, 0.97f, 0.45f));
		BoundWatch watch(world);
		for(unsigned i = 0; i < 3 + into_round; ++i)
		{
			crowd.hold();
			watch.step();
			if(i == 2)
			{
				ASSERT_GT(watch.last_found, 2 * World::max_brick_pairs);
				ASSERT_LE(watch.most_found, 3 * World::max_brick_pairs);
				ASSERT_EQ(watch.rounds.rounds, 1u);
			}
		}

		std::vector<Brick *> &bricks = crowd.bricks;
		std::sort(bricks.begin(), bricks.end(),
		          [](const Brick *a, const Brick *b) { return a->get_position().z < b->get_position().z; });
		while(brick_pairs_found(world).size() > World::max_brick_pairs)
			for(unsigned i = 0; i < 256; ++i)
			{
				delete bricks.back();
				bricks.pop_back();
			}
		watch.step();
		EXPECT_LE(watch.last_found, World::max_brick_pairs);
		EXPECT_EQ(watch.last_unexamined, 0u);
		EXPECT_EQ(world.get_pairs_passed_over(), 0u);
	}
}

/* Piles of bonus items, every item of a pile touching every other: more
touching pairs of no brick than a step has joints, made after the ball, the
paddle and a brick so that the search reports their pairs first.  A ball
flying at the paddle bounces back from it, then from the brick, as on an
empty table. */
TEST(HostileLevelTest, BallReboundsWhateverCrowdsTheTable)
{
	WorldTest::WorldFixture host;
	restless(host);
	host.resources.load("ball \"normal ball\" { };\npaddle \"normal paddle\" { };\n");
	World world(host, 60, 50);
	new Paddle(world, *host.resources.get<PaddleType>("normal paddle"));
	(new Brick(world, *host.resources.get<BrickType>("steel")))->set_position(Vector3(0, 2.6, 0.5));
	const BallType &ball_type = *host.resources.get<BallType>("normal ball");
	Ball *ball = new Ball(world, ball_type);
	ball->set_position(Vector3(0, 1.6, ball_type.get_body_radius()));
	ball->set_linear_velocity(Vector3(0, -15, 0));

	const BonusType &points = *host.resources.get<BonusType>("points");
	const unsigned piles = 40, pile = 50;
	for(unsigned i = 0; i < piles * pile; ++i)
		(new Bonus(world, points))
		    ->set_position(
		        Vector3((i / pile % 2 ? 1 : -1) * (6 + i / pile / 2 % 4 * 4.0), 16 + i / pile / 8 * 4.0, 0.3));
	ASSERT_GT(piles * pile * (pile - 1) / 2, World::max_contact_joints);

	bool off_paddle = false, off_brick = false;
	std::size_t fewest_awake_pairs = -1;
	for(unsigned i = 0; (i < 60 && !off_brick); ++i)
	{
		world.tick(Kov::Time::msec * 10);
		EXPECT_LE(world.get_contact_joints(), World::max_contact_joints);
		std::size_t others = 0;
		for(const World::PairOutcome &c : world.get_pair_outcomes())
			others += c.group != JointGroup::ball_or_paddle && c.awake;
		fewest_awake_pairs = std::min(fewest_awake_pairs, others);
		float vy = ball->get_linear_velocity().y;
		if(!off_paddle)
			off_paddle = vy > 1;
		else
			off_brick = vy < -1;
		ASSERT_GT(ball->get_position().y, 0.5f) << "through the paddle at step " << i;
		ASSERT_LT(ball->get_position().y, 2.6f) << "through the brick at step " << i;
	}
	EXPECT_TRUE(off_paddle);
	EXPECT_TRUE(off_brick);
	// The crowd lasted until the ball was back from the brick.
	EXPECT_GT(fewest_awake_pairs, World::max_contact_joints);
}

namespace
{

bool finite(const Vector3 &v)
{
	return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The data-file syntax writes no exponents.
std::string power_of_ten(unsigned n, const char *sign = "")
{
	return sign + ("1" + std::string(n, '0'));
}

} // namespace

// The numbers of ball, paddle, brick and bonus types at their bounds and
// past them: each is refused where it is written, or a World with a paddle
// and ball of the types, a ball flying at a brick of the level and the bonus
// "x" collected at once steps ten seconds with every object finite.
TEST(HostileLevelTest, TypeNumbersRefusedOrPlayedFinite)
{
	const std::string refused = "test.data:1:\ntest.data:1:\nInvalid value";
	const std::string debris_refused = "test.data:2:\ntest.data:2:\ntest.data:2:\nInvalid value";
	const std::string e30 = power_of_ten(30), e37 = power_of_ten(37);
	const struct
	{
		const char *what;
		std::string types;
		std::string error;
		// The level's bricks must lie on the floor at the end, under a pull
		// into it of no less than that of a level without gravity.
		bool on_floor;
	} cases[] = {
	    // Any gravity factor loads; the World holds the pull it gives.
	    {"bonus gravity 0", "bonus \"x\" { duration 5; gravity 0; };", "", true},
	    {"bonus gravity -0.5", "bonus \"x\" { duration 5; gravity -0.5; };", "", true},
	    {"bonus gravity 10000", "bonus \"x\" { duration 5; gravity 10000; };", "", false},
	    {"bonus gravity 1e37", "bonus \"x\" { gravity " + e37 + "; };", "", false},
	    {"bonus gravity -1e37", "bonus \"x\" { gravity -" + e37 + "; };", "", true},
	    {"friction 0", "bonus \"x\" { friction 0; };", "", false},
	    {"friction 1000", "bonus \"x\" { friction 1000; };", "", false},
	    {"friction below 0", "bonus \"x\" { friction -0.5; };", refused, false},
	    {"friction 1e30", "bonus \"x\" { friction " + e30 + "; };", refused, false},
	    {"quake 100", "bonus \"x\" { quake 100; };", "", false},
	    {"quake -100", "bonus \"x\" { quake -100; };", "", false},
	    {"quake 1e30", "bonus \"x\" { quake " + e30 + "; };", refused, false},
	    {"magnet 10", "bonus \"x\" { ball_magnet 10; new_ball \"normal ball\"; };", "", false},
	    {"magnet -10", "bonus \"x\" { ball_magnet -10; new_ball \"normal ball\"; };", "", false},
	    {"magnet 1e30", "bonus \"x\" { ball_magnet " + e30 + "; };", refused, false},
	    {"duration 1e6", "bonus \"x\" { duration 1000000; quake 100; };", "", false},
	    {"duration 1e30", "bonus \"x\" { duration " + e30 + "; quake 1; };", refused, false},

	    // Ball and paddle types keep any number; their bodies take it held.
	    {"ball radius 0", "ball \"normal ball\" { radius 0; };", "", false},
	    {"ball radius -1", "ball \"normal ball\" { radius -1; };", "", false},
	    {"ball radius 1e30", "ball \"normal ball\" { radius " + e30 + "; };", "", false},
	    {"small balls and the strongest magnet",
	     "ball \"normal ball\" { radius 0.001; };\nbonus \"x\" { ball_magnet 10; };", "", false},
	    {"ball power 4294967295", "ball \"normal ball\" { power 4294967295; };", "", false},
	    {"link distance 1e30",
	     "ball \"normal ball\" { link_distance " + e30 +
	         "; };\n"
	         "bonus \"x\" { new_ball \"normal ball\"; new_ball \"normal ball\"; };",
	     "", false},
	    {"paddle size 0", "paddle \"normal paddle\" { size 0 0 0; round_ends true; };", "", false},
	    {"paddle size -1", "paddle \"normal paddle\" { size -1 -1 -1; };", "", false},
	    {"paddle size 1e30", "paddle \"normal paddle\" { size " + e30 + " " + e30 + " " + e30 + "; round_ends true; };",
	     "", false},
	    {"round ends wider than the paddle", "paddle \"normal paddle\" { size 0.5 4 1; round_ends true; };", "", false},

	    // Bricks: size, rebound, boost and debris.
	    {"brick size 1000", "brick \"normal\" { color \"c\" { }; size 1000 1000 1000; };", "", false},
	    {"brick size 0.03", "brick \"normal\" { color \"c\" { }; size 0.03 0.03 0.03; };", "", false},
	    {"bouncyness 100", "brick \"normal\" { color \"c\" { }; bouncyness 100; };", "", false},
	    {"bouncyness past 100", "brick \"normal\" { bouncyness 101; };", refused, false},
	    {"boost 1000", "brick \"normal\" { color \"c\" { }; boost 1000; bouncyness 100; };", "", false},
	    {"boost -1000", "brick \"normal\" { color \"c\" { }; boost -1000; };", "", false},
	    {"boost 1e30", "brick \"normal\" { boost " + e30 + "; };", refused, false},
	    {"a thousand debris as large as the brick, at speed 1000",
	     "brick \"dust\" { color \"c\" { }; };\nbrick \"normal\" { color \"c\" { }; size 1 1 1; explode \"dust\" { "
	     "count 1000; speed 1000; timeout 0.5; }; };",
	     "", false},
	    {"a thousand small debris at speed 1000",
	     "brick \"dust\" { color \"c\" { }; size 0.05 0.05 0.05; };\n"
	     "brick \"normal\" { color \"c\" { }; explode \"dust\" { count 1000; speed 1000; timeout 0.5; }; };",
	     "", false},
	    // Light debris set spinning: the drag turned the spin around ever
	    // faster until the physics aborted.
	    {"small debris spinning",
	     "brick \"dust\" { color \"c\" { }; size 0.05 0.05 0.05; };\n"
	     "brick \"normal\" { color \"c\" { }; explode \"dust\" { count 100; speed 6; timeout 5; }; };",
	     "", false},
	    // Thrown inward, every piece passes the brick's centre at once.
	    {"debris speed -1",
	     "brick \"dust\" { color \"c\" { }; };\nbrick \"normal\" { color \"c\" { }; explode \"dust\" { speed -1; }; };",
	     debris_refused, false},
	    {"debris speed 1e30",
	     "brick \"dust\" { color \"c\" { }; };\nbrick \"normal\" { color \"c\" { }; explode \"dust\" { speed " + e30 +
	         "; }; };",
	     debris_refused, false},
	};
	// Each unless the case gives its own.
	const char *const defaults[] = {
	    "ball \"normal ball\" { };",
	    "paddle \"normal paddle\" { };",
	    "brick \"normal\" { color \"red\" { color 1 0 0; }; };",
	};

	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		WorldTest::WorldFixture host;
		host.resources.register_level_keywords();
		for(const auto &d : defaults)
			if(c.types.find(std::string(d, std::strchr(d, '{'))) == std::string::npos)
				host.resources.load(d);
		std::string error = error_of<Kov::Exception>([&] { host.resources.load(c.types); });
		if(!c.error.empty())
		{
			EXPECT_EQ(error, c.error);
			continue;
		}
		ASSERT_EQ(error, "(nothing thrown)");

		Level level;
		load(level, "bonus_chance 0;\nbrick \"normal\" { position 0 8; };\nbrick \"normal\" { position 3 6; };\n",
		     host.resources);
		std::unique_ptr<World> world(level.create_world(host));
		new Paddle(*world, *host.resources.get<PaddleType>("normal paddle"));
		const BallType &ball_type = *host.resources.get<BallType>("normal ball");
		world->attach_ball(new Ball(*world, ball_type));
		Ball *flying = new Ball(*world, ball_type);
		flying->set_position(Vector3(0, 4, ball_type.get_body_radius()));
		flying->set_linear_velocity(Vector3(0, 20, 0));
		if(host.resources.contains("x"))
		{
			Bonus *item = new Bonus(*world, *host.resources.get<BonusType>("x"));
			item->set_position(Vector3(0, 5, 1));
			item->collect();
		}

		bool all_finite = true;
		for(unsigned i = 0; (i < 1000 && all_finite); ++i)
		{
			world->tick(Kov::Time::msec * 10);
			for(const Object *obj : world->get_objects())
				if(const DynamicObject *dyn = dynamic_cast<const DynamicObject *>(obj))
					all_finite = all_finite && finite(dyn->get_position()) && finite(dyn->get_linear_velocity());
			if(const Paddle *paddle = world->get_paddle())
				all_finite = all_finite && finite(paddle->get_position());
		}
		EXPECT_TRUE(all_finite);
		if(c.on_floor)
		{
			dVector3 g;
			dWorldGetGravity(world->get_ode_world(), g);
			EXPECT_LE(g[2], -World::least_pull);
			for(const Brick *b : bricks_of(*world))
				EXPECT_NEAR(b->get_position().z, 0.5, 0.05);
		}
	}
}

namespace
{

// The bricks made after the given point of the World's creation order.
unsigned bricks_since(const World &world, std::uint64_t last)
{
	unsigned n = 0;
	for(const Brick *b : bricks_of(world))
		n += b->get_creation() > last;
	return n;
}

} // namespace

/* Bricks that burst into a thousand long-lived pieces, broken all at once:
the pieces of all the explosions together stay within the World's bound on
debris, and so do those of pieces that burst again when hit.  Unbounded,
hundreds of such bricks made hundreds of thousands of bodies, steps of
seconds, and the physics aborted. */
TEST(HostileLevelTest, DebrisOfManyExplosionsStaysWithinTheBound)
{
	const std::string dust = "brick \"dust\" { size 0.1 0.1 0.1; color \"c\" { }; };\n";
	const struct
	{
		const char *what;
		std::string types;
		unsigned bricks;
		// Steps before which every whole brick, piece or not, is broken.
		unsigned breaks;
	} cases[] = {
	    {"a thousand pieces each",
	     dust + "brick \"normal\" { color \"c\" { }; explode \"dust\" { count 1000; speed 6; timeout 100000; }; };\n",
	     10, 1},
	    {"pieces that burst into a thousand",
	     dust + "brick \"chip\" { size 0.2 0.2 0.2; color \"c\" { }; explode \"dust\" { count 1000; speed 6; timeout "
	            "100000; }; };\n"
	            "brick \"normal\" { color \"c\" { }; explode \"chip\" { count 8; speed 6; timeout 100000; }; };\n",
	     100, 2},
	};

	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		WorldTest::WorldFixture host;
		host.resources.register_level_keywords();
		host.resources.load(c.types);
		Level level;
		load(level,
		     "size 150 90;\nbonus_chance 0;\n" +
		         bricks(c.bricks, [](unsigned i)
		                { return "position " + num(-70 + i % 36 * 4.0) + " " + num(6 + i / 36 * 4.0) + ";"; }),
		     host.resources);
		std::unique_ptr<World> world(level.create_world(host));
		std::uint64_t placed = 0;
		for(const Object *obj : world->get_objects())
			placed = std::max(placed, obj->get_creation());

		unsigned most = 0;
		for(unsigned i = 0; i < 20; ++i)
		{
			if(i < c.breaks)
				StandIn::break_all_bricks(*world);
			most = std::max(most, bricks_since(*world, placed));
			if(most > World::max_debris)
				break;
			world->tick(Kov::Time::msec * 10);
		}
		// The explosions reached the bound and never passed it.
		EXPECT_EQ(most, World::max_debris);
	}
}

/* Unlimited balls with as many balls as the World holds, every one of them
stalled: each stall gives the player a fresh ball on the paddle, and the
balls never pass the cap.  The stuck balls once stayed and every stall
added one more, without end. */
TEST(HostileLevelTest, ReplacementBallsAtTheCapStayWithinIt)
{
	WorldTest::WorldFixture host;
	host.resources.register_level_keywords();
	host.resources.load("ball \"normal ball\" { radius 0.3; };\npaddle \"normal paddle\" { };\n");
	const BallType &type = *host.resources.get<BallType>("normal ball");
	World world(host, 20, 15);
	world.set_gravity_factor(0);
	world.set_unlimited_balls(true);
	Paddle *paddle = new Paddle(world, *host.resources.get<PaddleType>("normal paddle"));
	for(unsigned i = 0; i < World::max_balls; ++i)
		(new Ball(world, type))->set_position(Vector3(-7.5 + i % 16, 4 + i / 16, 0.3));

	for(unsigned stall = 0; stall < 5; ++stall)
	{
		SCOPED_TRACE(stall);
		// The balls given before the last lie where it is held: out of its
		// way, at rest, lest it push them into play.
		unsigned aside = 0;
		for(Ball *b : world.get_balls())
			if(b != paddle->get_ball() && b->get_position().y < 3.5)
			{
				b->set_position(Vector3(-7.5 + aside++, 3, 0.3));
				b->set_linear_velocity(Vector3());
				b->set_angular_velocity(Vector3());
			}
		// The newest ball of the rows goes, then stops for good: no ball is
		// in play any more.
		Ball *moving = nullptr;
		std::uint64_t newest = 0;
		for(Ball *b : world.get_balls())
		{
			newest = std::max(newest, b->get_creation());
			if(b->get_position().y > 3.5)
				moving = b;
		}
		ASSERT_NE(moving, nullptr);
		moving->set_linear_velocity(Vector3(1, 0, 0));
		WorldTest::step(world, 1);
		ASSERT_EQ(world.get_active_balls(), 1);
		moving->set_linear_velocity(Vector3(0, 0, 0));
		for(unsigned i = 0; (i < 100 && world.get_active_balls()); ++i)
			WorldTest::step(world, 1, Kov::Time::msec * 100);
		ASSERT_EQ(world.get_active_balls(), 0);

		EXPECT_LE(world.get_balls().size(), World::max_balls);
		const Ball *fresh = paddle->get_ball();
		ASSERT_NE(fresh, nullptr);
		EXPECT_GT(fresh->get_creation(), newest);
		EXPECT_EQ(fresh->get_state(), Ball::INACTIVE);
		EXPECT_FALSE(world.get_new_ball_request());
	}
}

// Level and type files that stay inside the loaders' limits yet once aborted
// the game, froze it or left a level that could never be cleared: each is
// either refused where it is written, or plays on with every brick inside
// the play box and the bricks left counted as the rules say.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/bonus_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/color_scheme.h"
#include "game/world/level.h"
#include "game/world/world.h"
#include "kov/datafile/parser.h"
#include "kov/io/memory.h"
#include "tests/support/gl_test_context.h"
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
		// starts, and a bonus gravity that lifts.
		{ "colourless debris", "brick \"dust\" { };\nbrick \"x\" { color \"c\" { }; explode \"dust\" { }; };\n", one,
			"test.data:2:\ntest.data:2:\nInvalid value", 1, 0, false },
		{ "debris with a colour", "brick \"dust\" { color \"c\" { }; };\nbrick \"x\" { color \"c\" { }; explode \"dust\" { }; };\n", one,
			"", 1, 1, true },
		{ "negative duration", "bonus \"x\" { duration -1; unlimited_balls; };\n", one, "test.data:1:\ntest.data:1:\nInvalid value", 1, 0, false },
		{ "bonus gravity 0", "bonus \"x\" { duration 5; gravity 0; };\n", one, "test.data:1:\ntest.data:1:\nInvalid value", 1, 0, false },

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
		host.resources.register_keyword<BrickType, BrickType, true>("brick");
		host.resources.register_keyword<ColorScheme>("color_scheme");
		host.resources.register_keyword<BonusType, BonusType, true>("bonus");
		host.resources.load(types);
		host.settings.difficulty = c.difficulty;

		Level level;
		std::string error = error_of<Kov::Exception>([&]{
			host.resources.load(c.types);
			load(level, c.level, host.resources);
		});
		if(!c.error.empty())
		{
			EXPECT_EQ(error, c.error);
			continue;
		}
		ASSERT_EQ(error, "(nothing thrown)");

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

// The pull into the floor never fades or turns, whatever the level's
// gravity, the difficulty or a bonus factor ask.
TEST(HostileLevelTest, PullIntoTheFloorStaysDownward)
{
	WorldTest::WorldFixture host;
	for(unsigned difficulty: { 0u, 1u, 2u, 3u })
		for(float gravity: { -1000.0f, -0.75f, -0.3f, 0.0f, 8.0f })
			for(float factor: { 0.001f, 0.4f, 1.0f, 1000.0f })
			{
				SCOPED_TRACE(testing::Message() << difficulty << " " << gravity << " " << factor);
				host.settings.difficulty = difficulty;
				World world(host, 20, 15);
				world.set_gravity(gravity);
				world.set_gravity_factor(factor);
				dVector3 g;
				dWorldGetGravity(world.get_ode_world(), g);
				float expected = std::max(2*world.get_gravity()*factor+1, World::least_pull);
				EXPECT_FLOAT_EQ(g[2], -expected);
			}
}

// Every brick carries a bonus that adds two balls, and those balls break
// bricks in passing and pick up what they release: the balls multiply up to
// the World's cap, and the bonuses collected at the cap add none.
TEST(HostileLevelTest, BallsFromBonusesStopAtTheCap)
{
	WorldTest::WorldFixture host;
	host.resources.register_keyword<BallType, BallType, true>("ball");
	host.resources.register_keyword<BrickType, BrickType, true>("brick");
	host.resources.register_keyword<ColorScheme>("color_scheme");
	host.resources.register_keyword<BonusType, BonusType, true>("bonus");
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

/*
 * Builds worlds from levels parsed out of resource text and checks what the bricks come out as:
 * their place, turn, colour and bonus, and the errors a bad level raises. The fixture registers
 * the brick, colour scheme and level keywords and loads three brick types. level() wraps a body in
 * a new level definition, create_world turns it into a World, and bricks() pulls out its bricks.
 * The tests index those bricks in the order the level lists them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/world/bonus_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/color_scheme.h"
#include "game/world/level.h"
#include "game/world/random.h"
#include "game/world/world.h"
#include "tests/support/gl_test_context.h"
#include "tests/world/world_fixture.h"

using KovTest::error_of;

namespace {

class LevelWorldTest: public testing::Test
{
protected:
	WorldTest::WorldFixture host;

	void SetUp() override
	{
		host.resources.register_keyword<BrickType, BrickType, true>("brick");
		host.resources.register_keyword<ColorScheme>("color_scheme");
		host.resources.register_keyword<Level, Level, true>("level");
		// block has two colours, so a level can pick one by name; stone is indestructible, so it
		// can show that an explicit bonus still lands on such a brick.
		host.resources.load(
			"brick \"block\" { color \"red\" { color 1 0 0; }; color \"blue\" { color 0 0 1; }; };\n"
			"brick \"tall\" { size 1 1 2; color \"grey\" { color 0.5 0.5 0.5; }; };\n"
			"brick \"stone\" { indestructible true; color \"grey\" { }; };\n");
	}

	void add_bonus_types()
	{
		host.resources.register_keyword<BonusType, BonusType, true>("bonus");
		host.resources.load("bonus \"a\" { score 1; };\nbonus \"b\" { score 2; probability 2; };\n");
	}

	const Level &level(const std::string &text)
	{
		// The counter is static, so it keeps climbing across every call and every test, giving
		// names l1, l2, ... that never clash with a level loaded earlier.
		static int count = 0;
		std::string name = "l"+std::to_string(++count);
		host.resources.load("level \""+name+"\" { "+text+" };");
		return *host.resources.get<Level>(name);
	}

	static std::vector<Brick *> bricks(const World &world)
	{
		std::vector<Brick *> result;
		// A world holds objects of many kinds; dynamic_cast keeps just the bricks, in the world's
		// own order.
		for(Object *obj: world.get_objects())
			if(Brick *b = dynamic_cast<Brick *>(obj))
				result.push_back(b);
		return result;
	}
};

} // namespace

TEST_F(LevelWorldTest, PlacesTurnsAndColoursTheBricks)
{
	// bonus_chance 0 keeps random bonuses out of this test, while width and gravity are read
	// straight back.
	const Level &l = level(
		"size 24 18; gravity 4; bonus_chance 0;\n"
		"brick \"tall\" { position 2 5; angle 90; };\n"
		"brick \"block\" { color \"blue\"; position -3 6; layer 1; };\n");
	std::unique_ptr<World> world(l.create_world(host));
	EXPECT_EQ(world->get_width(), 24.0f);
	EXPECT_EQ(world->get_gravity(), 4.0f);
	std::vector<Brick *> b = bricks(*world);
	ASSERT_EQ(b.size(), 2u);

	// Half a unit above the layer, whatever the brick's height.
	Vector3 p = b[0]->get_position();
	EXPECT_EQ(p.x, 2);
	EXPECT_EQ(p.y, 5);
	EXPECT_EQ(p.z, 0.5);
	// A 90 degree turn about z gives w = cos 45° and z = sin 45°, both √0.5.
	Quaternion q = b[0]->get_quaternion();
	EXPECT_NEAR(q.w, std::sqrt(0.5), 1e-6);
	EXPECT_NEAR(q.z, std::sqrt(0.5), 1e-6);
	EXPECT_EQ(b[0]->get_material().get_diffuse()[0], 0.5f);
	// Layer 1 lifts the block a whole unit, from 0.5 to 1.5. Its chosen colour blue shows as red
	// channel 0 and blue channel 1, although red is the type's first colour.
	EXPECT_EQ(b[1]->get_position().z, 1.5);
	EXPECT_EQ(b[1]->get_material().get_diffuse()[2], 1.0f);
	EXPECT_EQ(b[1]->get_material().get_diffuse()[0], 0.0f);
}

TEST_F(LevelWorldTest, BonusesByChanceAndBySeed)
{
	add_bonus_types();
	std::string text = "bonus_chance 0.5;\n";
	// Forty blocks fill a 10 by 4 grid: x = i%10-5 runs from -5 to 4 and y = 3+i/10 runs from 3 to
	// 6, so i = 23 sits at (-2, 5).
	for(int i=0; i<40; ++i)
		text += "brick \"block\" { position "+std::to_string(i%10-5)+" "+std::to_string(3+i/10)+"; };\n";
	text += "brick \"stone\" { bonus \"a\"; position 0 9; };\n";
	const Level &l = level(text);

	// Seeding Random before each build makes the draws repeatable: the same seed must give the
	// same bonus for each brick, and another seed a different list.
	auto bonuses = [&](unsigned seed) {
		Random::seed(seed);
		std::unique_ptr<World> world(l.create_world(host));
		std::vector<const BonusType *> result;
		for(Brick *b: bricks(*world))
			result.push_back(b->get_bonus());
		return result;
	};
	std::vector<const BonusType *> first = bonuses(5);
	EXPECT_EQ(bonuses(5), first);
	EXPECT_NE(bonuses(6), first);
	// An explicit bonus is always there, also on an indestructible brick.
	EXPECT_EQ(first.back(), host.resources.get<BonusType>("a"));
	// end()-1 leaves out the stone. At chance 0.5 the forty blocks should average twenty bonuses,
	// and the exclusive bounds of 8 and 32 leave wide slack.
	unsigned with = std::count_if(first.begin(), first.end()-1, [](const BonusType *t){ return t; });
	EXPECT_GT(with, 8u);
	EXPECT_LT(with, 32u);

	const Level &none = level("bonus_chance 0; brick \"block\"; brick \"stone\";");
	std::unique_ptr<World> world(none.create_world(host));
	for(Brick *b: bricks(*world))
		EXPECT_EQ(b->get_bonus(), nullptr);
}

TEST_F(LevelWorldTest, FailuresDestroyThePartWorld)
{
	Level edited;
	Level::BrickDef def(*host.resources.get<BrickType>("block"));
	def.color = "pink";
	edited.add_brick(def);
	// error_of runs the build and yields the Kov::Exception message; the delete runs only if
	// create_world returns.
	EXPECT_EQ(error_of<Kov::Exception>([&]{ delete edited.create_world(host); }), "Unknown color (pink)");

	// A brick to get a random bonus, and no bonus type loaded at all.
	const Level &l = level("bonus_chance 1; brick \"block\";");
	// add_bonus_types is not called here, so a chance of 1 forces a draw with no bonus types
	// loaded.
	EXPECT_EQ(error_of<Kov::Exception>([&]{ delete l.create_world(host); }),
		"Ran out of bonus types in Level::random_bonus_type");
}

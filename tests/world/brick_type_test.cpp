/*
 * Checks how brick types load from text: their defaults, every keyword, how colour blocks and
 * colour schemes merge into one table, the errors a bad file gives with its line, and how
 * BrickColor picks colours within its variation. load_error loads text into a TypeCollection and
 * returns the message of the Kov::Exception that results.
 */
#include <gtest/gtest.h>

#include "game/world/brick_type.h"
#include "game/world/random.h"
#include "tests/support/gl_test_context.h"
#include "tests/world/type_collection.h"

using KovTest::error_of;

namespace {

std::string load_error(TypeCollection &coll, const std::string &text)
{
	return error_of<Kov::Exception>([&]{ coll.load(text); });
}

} // namespace

TEST(BrickTypeTest, EmptyBlockHasDefaults)
{
	TypeCollection coll;
	coll.load("brick \"plain\" { };");
	const BrickType &t = *coll.get<BrickType>("plain");
	// With nothing set, a brick is a unit cube of durability 1 that scores 10 and has no colour,
	// debris or sound.
	EXPECT_EQ(t.get_size(), (std::array<float, 3>{ 1.0f, 1.0f, 1.0f }));
	EXPECT_EQ(t.get_durability(), 1u);
	EXPECT_FALSE(t.get_indestructible());
	EXPECT_EQ(t.get_bouncyness(), 1.0f);
	EXPECT_EQ(t.get_bonus_chance(), 1.0f);
	EXPECT_EQ(t.get_boost(), 0.0f);
	EXPECT_EQ(t.get_score(), 10u);
	EXPECT_TRUE(t.get_colors().empty());
	EXPECT_EQ(t.get_explosion().type, nullptr);
	EXPECT_EQ(t.get_hit_sound(), nullptr);
	// No colour at all is reported, not an undefined first colour.
	EXPECT_EQ(error_of<Kov::Exception>([&]{ t.get_color(""); }), "Unknown color ()");
}

TEST(BrickTypeTest, LoadsEveryKeyword)
{
	TypeCollection coll;
	// "chip" comes first because a type can only explode into one declared before it.
	coll.load(
		"brick \"chip\" { size 0.25 0.5 0.25; color \"grey\" { }; };\n"
		"brick \"wall\" {\n"
		"  bonus_chance 0.5; boost 4; bouncyness 0.5; durability 3; indestructible true; score 40;\n"
		"  size 2 1 0.5;\n"
		"  color \"red\" { color 1 0 0; variation 0.1 0.2 0.3; };\n"
		"  explode \"chip\" { count 4; speed 2.5; timeout 0.25; };\n"
		"};\n"
		"brick \"plain_debris\" { explode \"chip\" { }; };\n"
		"brick \"instant\" { explode \"chip\" { timeout 0.0000004; }; };\n");
	const BrickType &t = *coll.get<BrickType>("wall");
	EXPECT_EQ(t.get_size(), (std::array<float, 3>{ 2.0f, 1.0f, 0.5f }));
	EXPECT_EQ(t.get_durability(), 3u);
	EXPECT_TRUE(t.get_indestructible());
	EXPECT_EQ(t.get_bouncyness(), 0.5f);
	EXPECT_EQ(t.get_bonus_chance(), 0.5f);
	EXPECT_EQ(t.get_boost(), 4.0f);
	EXPECT_EQ(t.get_score(), 40u);
	EXPECT_EQ(t.get_color("red").get_color(), (Color{ 1.0f, 0.0f, 0.0f, 1.0f }));
	EXPECT_EQ(t.get_color("red").get_variation(), (Color{ 0.1f, 0.2f, 0.3f, 1.0f }));

	const BrickType *chip = coll.get<BrickType>("chip");
	const BrickType::Explosion &e = t.get_explosion();
	EXPECT_EQ(e.type, chip);
	EXPECT_EQ(e.count, 4u);
	EXPECT_EQ(e.speed, 2.5f);
	// Timeouts are kept in microseconds: 0.25 s is 250000.
	EXPECT_EQ(e.timeout.raw(), 250000);

	const BrickType::Explosion &d = coll.get<BrickType>("plain_debris")->get_explosion();
	EXPECT_EQ(d.type, chip);
	// An empty explode block gives ten pieces at speed 5 with a five-second timeout.
	EXPECT_EQ(d.count, 10u);
	EXPECT_EQ(d.speed, 5.0f);
	EXPECT_EQ(d.timeout.raw(), 5000000);
	// 0.0000004 s is under one microsecond and comes out as 0.
	EXPECT_EQ(coll.get<BrickType>("instant")->get_explosion().timeout.raw(), 0);
}

TEST(BrickTypeTest, ColorTableIsInNameOrderAndUnique)
{
	TypeCollection coll;
	coll.load(
		"color_scheme \"warm\" { color \"red\" { color 1 0 0; }; };\n"
		"color_scheme \"mixed\" { color \"red\" { }; color \"blue\" { color 0 0 1; }; };\n"
		"brick \"both\" { color \"green\" { }; color_scheme \"warm\"; color \"blue\" { color 0 0 1; }; };\n");
	const BrickType &both = *coll.get<BrickType>("both");
	// Own colours and the scheme's are merged into one table kept sorted by name, whatever the
	// order they were given in.
	EXPECT_EQ(both.get_colors().get_names(), (std::list<std::string>{ "blue", "green", "red" }));
	// The empty name means the first colour in name order.
	EXPECT_EQ(&both.get_color(""), &both.get_color("blue"));
	EXPECT_EQ(error_of<Kov::Exception>([&]{ both.get_color("pink"); }), "Unknown color (pink)");

	// Copying stops at the first name already present; what came before stays.
	EXPECT_NE(load_error(coll, "brick \"two\" { color \"red\" { }; color_scheme \"mixed\"; };")
		.find("Duplicate color name (red)"), std::string::npos);
	// A failed brick is not added to the collection at all.
	EXPECT_FALSE(coll.contains("two"));
	ColorScheme table;
	BrickColor red;
	table.add("red", red);
	EXPECT_EQ(error_of<Kov::Exception>([&]{ table.add_all(*coll.get<ColorScheme>("mixed")); }),
		"Duplicate color name (red)");
	// "mixed" is copied in name order, so blue goes in and copying stops at red.
	EXPECT_EQ(table.get_names(), (std::list<std::string>{ "blue", "red" }));
	// Both candidate reds are unset, and an unset colour is 0.8 grey.
	EXPECT_EQ(table.get_color("red").get_color(), (Color{ 0.8f, 0.8f, 0.8f, 1.0f }));
}

TEST(BrickTypeTest, LoadErrors)
{
	// Each error carries the line of the item that failed, so a failure in the second declaration
	// reads "test.data:2:". An explosion's debris type must have at least one colour, and the
	// bounds on size, count, bouncyness, boost and speed are all checked while loading.
	const std::pair<const char *, const char *> cases[] = {
		{ "brick \"a\" { color \"red\" { }; color \"red\" { }; };", "test.data:1:\nDuplicate color name (red)" },
		{ "color_scheme \"s\" { color \"red\" { }; };\nbrick \"a\" { color_scheme \"s\"; color \"red\" { }; };",
			"test.data:2:\nDuplicate color name (red)" },
		{ "brick \"a\" { color_scheme \"none\"; };", "test.data:1:\nItem not found in collection (none)" },
		// Neither the type itself nor one declared later can be the debris.
		{ "brick \"a\" { explode \"a\" { }; };", "test.data:1:\nItem not found in collection (a)" },
		{ "color_scheme \"s\" { };\nbrick \"a\" { explode \"s\" { }; };", "test.data:2:\nType mismatch on item 's'" },
		{ "brick \"a\" { hit_sound \"missing.ogg\"; };", "test.data:1:\nItem not found in collection (missing.ogg)" },
		{ "brick \"a\" { durability 1.5; };", "test.data:1:\nType mismatch" },
		{ "brick \"a\" { size 1 2; };", "test.data:1: Wrong number of arguments" },
		{ "brick \"a\" { color \"c\" { variation 1 1; }; };", "test.data:1: Wrong number of arguments" },
		{ "brick \"b\" { color \"c\" { }; };\nbrick \"a\" { explode \"b\" { timeout 100000000000000000000; }; };", "test.data:2:\nInvalid value" },
		// Debris takes its type's first colour as it flies out, in mid-game.
		{ "brick \"b\" { };\nbrick \"a\" { color \"c\" { }; explode \"b\" { }; };", "test.data:2:\nInvalid value" },
		// No box the physics could make, and no end of debris bodies.
		{ "brick \"a\" { size 1 0.02 1; };", "test.data:1:\nInvalid value" },
		{ "brick \"a\" { size 1 1 1001; };", "test.data:1:\nInvalid value" },
		{ "brick \"b\" { color \"c\" { }; };\nbrick \"a\" { explode \"b\" { count 1001; }; };", "test.data:2:\nInvalid value" },
		// Rebounds and debris that would leave any field.
		{ "brick \"a\" { bouncyness -0.001; };", "test.data:1:\nInvalid value" },
		{ "brick \"a\" { bouncyness 100.5; };", "test.data:1:\nInvalid value" },
		{ "brick \"a\" { boost 1001; };", "test.data:1:\nInvalid value" },
		{ "brick \"a\" { boost -1001; };", "test.data:1:\nInvalid value" },
		{ "brick \"b\" { color \"c\" { }; };\nbrick \"a\" { explode \"b\" { speed 1001; }; };", "test.data:2:\nInvalid value" },
		{ "brick \"b\" { color \"c\" { }; };\nbrick \"a\" { explode \"b\" { speed -0.5; }; };", "test.data:2:\nInvalid value" },
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.first);
		TypeCollection coll;
		std::string err = load_error(coll, c.first);
		// The outer item statement puts its own location in front.
		EXPECT_NE(err.find(c.second), std::string::npos) << err;
	}
}

TEST(BrickColorTest, PicksAlongTheVariation)
{
	BrickColor fixed;
	// With zero variation every pick is the base colour.
	KovTest::load_text(fixed, "color 0.2 0.4 0.6; variation 0 0 0;");
	Random::seed(7);
	for(int i=0; i<50; ++i)
		EXPECT_EQ(fixed.pick(), (Color{ 0.2f, 0.4f, 0.6f, 1.0f }));

	BrickColor varied;
	// Variation 0.2 0.1 0 means one random factor moves red and green together: red ends up
	// between 0.3 and 0.7, and green moves half as far, so red at 0.6 goes with green at 0.55,
	// while blue and alpha stay put.
	KovTest::load_text(varied, "color 0.5 0.5 0.5; variation 0.2 0.1 0;");
	float lowest = 1, highest = 0;
	for(int i=0; i<500; ++i)
	{
		Color c = varied.pick();
		EXPECT_GE(c[0], 0.3f-1e-6f);
		EXPECT_LE(c[0], 0.7f+1e-6f);
		EXPECT_NEAR(c[1]-0.5f, (c[0]-0.5f)/2, 1e-6f);
		EXPECT_EQ(c[2], 0.5f);
		EXPECT_EQ(c[3], 1.0f);
		lowest = std::min(lowest, c[0]);
		highest = std::max(highest, c[0]);
	}
	// The draws reach across the range, not just one side of it.
	EXPECT_LT(lowest, 0.35f);
	EXPECT_GT(highest, 0.65f);

	// The same seed picks the same colours.
	Random::seed(3);
	Color first = varied.pick();
	Random::seed(3);
	// Reseeding with the same value repeats the same pick.
	EXPECT_EQ(varied.pick(), first);
}

/*
 * Tests of levels as data: loading from statement text and files, saving back to statements, round
 * trips through level files, limits refused on load, edits, the random choice of a bonus type, and
 * series of levels. The fixture loads the brick and bonus types below into a TypeCollection before
 * each test, so types can be looked up by name. saved() flattens what Level::save writes into one
 * line of text that the tests compare against expected strings. load_file() and read_file() both
 * work in the fixture's temporary directory, where the tests also write their level files.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/world/bonus_type.h"
#include "game/world/brick_type.h"
#include "game/world/level.h"
#include "game/world/random.h"
#include "game/world/series.h"
#include "kov/datafile/load_from_file.h"
#include "kov/fs/path.h"
#include "tests/io/temp_dir.h"
#include "tests/support/gl_test_context.h"
#include "tests/world/type_collection.h"

using Kov::DataFile::Statement;
using KovTest::error_of;

namespace {

// Every fixture test loads these types, so "block", "tall", "points" and "rare" resolve by name;
// "block" offers the colors "red" and "blue", "tall" only "grey".
const char types[] =
	"brick \"block\" { color \"red\" { color 1 0 0; }; color \"blue\" { color 0 0 1; }; };\n"
	"brick \"tall\" { size 1 1 2; color \"grey\" { }; };\n"
	"bonus \"points\" { score 50; };\n"
	"bonus \"rare\" { score 5; probability 0.5; };\n";

// "keyword arg arg { sub; sub; }" with the arguments' texts, to compare
// statement lists at a glance.
std::string describe(const std::list<Statement> &list)
{
	// Each statement ends in "; " and a block ends in "}", so every expected string in these tests
	// ends with a space.
	std::ostringstream out;
	for(const Statement &st: list)
	{
		out << st.keyword;
		// Strings are quoted and other values are shown by their text, so numbers compare exactly
		// as the saver wrote them.
		for(const Kov::DataFile::Value &v: st.args)
			out << ' ' << (v.type==Kov::DataFile::Value::STRING ? "\""+v.text+"\"" : v.text);
		if(!st.sub.empty())
			out << " { " << describe(st.sub) << "}";
		out << "; ";
	}
	return out.str();
}

std::string read_file(const std::string &name)
{
	// Binary mode keeps the bytes as written, so comparisons of whole files see any change at all.
	std::ifstream in(name, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LevelTest: public testing::Test
{
protected:
	TypeCollection coll;
	TempDir dir;

	void SetUp() override { coll.load(types); }

	std::string saved(const Level &level)
	{
		std::list<Statement> st;
		// save appends to st, which starts empty here, so the text holds only this level.
		level.save(st, coll);
		return describe(st);
	}

	void load_file(Level &level, const std::string &name)
	{
		Kov::DataFile::load_from_file(level, dir/name, coll);
	}
};

} // namespace

TEST_F(LevelTest, EmptyLevelSavesItsDefaults)
{
	Level level;
	// An empty level still writes its size, gravity and bonus chance; a title appears only once it
	// is set, and always ahead of the size.
	EXPECT_EQ(saved(level), "size 20 15; gravity 8; bonus_chance 0.3; ");
	level.set_title("First");
	EXPECT_EQ(saved(level), "title \"First\"; size 20 15; gravity 8; bonus_chance 0.3; ");
}

TEST_F(LevelTest, LoadsTextAndSavesWhatItRead)
{
	Level level;
	// Angles are given in degrees and kept in radians; -1170 degrees saves as -90 because three
	// whole turns are dropped: -1170 + 3 * 360 = -90.
	KovTest::load_text(level,
		"title \"Steps\";\nsize 16 12;\ngravity 9.5;\nbonus_chance 0;\n"
		"brick \"block\";\n"
		"brick \"block\" { color \"red\"; position 1.5 4; layer 1; angle 90; bonus \"points\"; };\n"
		"brick \"tall\" { color \"\"; position -2 3; angle 0.0002865; };\n"
		"brick \"tall\" { angle 340282000000000000000000000000000000000; };\n"
		"brick \"tall\" { angle -1170; };\n", coll);
	EXPECT_EQ(level.get_title(), "Steps");
	EXPECT_EQ(level.get_width(), 16.0f);
	EXPECT_EQ(level.get_height(), 12.0f);
	EXPECT_EQ(level.get_gravity(), 9.5f);
	EXPECT_EQ(level.get_bonus_chance(), 0.0f);
	ASSERT_EQ(level.get_bricks().size(), 5u);

	const Level::BrickDef &plain = level.get_bricks().front();
	EXPECT_EQ(plain.type, coll.get<BrickType>("block"));
	// A brick without a color keeps the empty string, and saving still writes color "" and
	// position 0 0 for it.
	EXPECT_EQ(plain.color, "");
	EXPECT_EQ(plain.x, 0.0f);
	EXPECT_EQ(plain.y, 0.0f);
	EXPECT_EQ(plain.layer, 0.0f);
	EXPECT_EQ(plain.angle, 0.0f);
	EXPECT_EQ(plain.bonus, nullptr);

	const Level::BrickDef &turned = *std::next(level.get_bricks().begin());
	// 90 degrees is read as pi / 2 radians.
	EXPECT_FLOAT_EQ(turned.angle, 3.14159265f/2);
	EXPECT_EQ(turned.bonus, coll.get<BonusType>("points"));

	// 0.0002865 degrees is 0.000005 radians: too little to keep.
	EXPECT_EQ(saved(level),
		"title \"Steps\"; size 16 12; gravity 9.5; bonus_chance 0; "
		"brick \"block\" { color \"\"; position 0 0; }; "
		"brick \"block\" { color \"red\"; position 1.5 4; layer 1; angle 90; bonus \"points\"; }; "
		"brick \"tall\" { color \"\"; position -2 3; }; "
		// Whole turns are dropped, so that every angle saves as a number.
		"brick \"tall\" { color \"\"; position 0 0; angle 328; }; "
		"brick \"tall\" { color \"\"; position 0 0; angle -90; }; ");
}

TEST_F(LevelTest, LevelFileRoundTrips)
{
	Level level;
	level.set_title("Round \xc3\xa9");
	level.set_size(24, 18);
	Level::BrickDef def(*coll.get<BrickType>("tall"));
	def.color = "grey";
	def.x = -3.25f;
	def.y = 7;
	def.layer = 2;
	def.angle = 3.14159265f/2;
	def.bonus = coll.get<BonusType>("rare");
	level.add_brick(def);
	level.add_brick(Level::BrickDef(*coll.get<BrickType>("block")));

	save_level_file(level, Kov::FS::Path(dir/"a.level"), coll);
	std::string bytes = read_file(dir/"a.level");
	// The first 27 bytes cover the header comment line and the __bin statement that mark the file.
	EXPECT_EQ(bytes.substr(0, 27), "/* Kalvoro level */\n__bin;\n");

	Level loaded;
	load_file(loaded, "a.level");
	EXPECT_EQ(saved(loaded), saved(level));
	// The angle is compared directly and not through saved text, so the file must give back the
	// same float exactly.
	EXPECT_EQ(loaded.get_bricks().front().angle, def.angle);
	EXPECT_EQ(loaded.get_title(), level.get_title());
}

// What the editor judges a brick by is exactly what a level file gives
// back, to the last bit: numbers past six digits, a turn that drifted off
// zero, eighths of a turn made in single precision.
TEST_F(LevelTest, ReadBackIsWhatTheFileLoads)
{
	Level level;
	const float values[][4] = {
	    {1.0f / 3, 7.123456789f, 0, 3.1415925f},     {-9.5f, 2.5f, 19, -1.3e-7f},
	    {0.1f, 1000, 0.1234567f, 0.39269908f},       {-0.0f, 3, 1, -2.7488937f},
	    {123.4567f, 0.000123456789f, 2, 6.2831855f},
	};
	for(const auto &v : values)
	{
		Level::BrickDef def(*coll.get<BrickType>("block"));
		def.color = "blue";
		def.x = v[0];
		def.y = v[1];
		def.layer = v[2];
		def.angle = v[3];
		def.bonus = coll.get<BonusType>("rare");
		level.add_brick(def);
	}
	save_level_file(level, Kov::FS::Path(dir / "b.level"), coll);
	Level loaded;
	load_file(loaded, "b.level");

	// read_back gives the bricks as a save and a load would give them, without a file; each field
	// must match what the file really loaded, with exact equality.
	const Level::BrickList back = Level::read_back(level.get_bricks(), coll);
	ASSERT_EQ(back.size(), loaded.get_bricks().size());
	auto l = loaded.get_bricks().begin();
	for(const Level::BrickDef &b : back)
	{
		EXPECT_EQ(b.type, l->type);
		EXPECT_EQ(b.color, l->color);
		EXPECT_EQ(b.x, l->x);
		EXPECT_EQ(b.y, l->y);
		EXPECT_EQ(b.layer, l->layer);
		EXPECT_EQ(b.angle, l->angle);
		EXPECT_EQ(b.bonus, l->bonus);
		++l;
	}
	// The second brick's angle of -1.3e-7 is too small to keep and comes back as exactly zero.
	EXPECT_EQ(std::next(back.begin())->angle, 0.0f);
}

TEST_F(LevelTest, FailedSaveLeavesTheOldFile)
{
	Level level;
	level.add_brick(Level::BrickDef(*coll.get<BrickType>("block")));
	save_level_file(level, Kov::FS::Path(dir/"keep.level"), coll);
	std::string before = read_file(dir/"keep.level");

	// A brick of a type the collection does not hold, after one it does.
	BrickType stray;
	level.add_brick(Level::BrickDef(stray));
	std::list<Statement> st;
	// The error comes partway through: the statements written before the stray brick remain in st,
	// as the next check shows.
	EXPECT_EQ(error_of<Kov::Exception>([&]{ level.save(st, coll); }), "Item not found in collection");
	EXPECT_EQ(describe(st), "size 20 15; gravity 8; bonus_chance 0.3; brick \"block\" { color \"\"; position 0 0; }; ");
	// The failed file save throws KeyError, and the old file's bytes are untouched.
	EXPECT_THROW(save_level_file(level, Kov::FS::Path(dir/"keep.level"), coll), Kov::KeyError);
	EXPECT_EQ(read_file(dir/"keep.level"), before);

	// A number no reader would take back is never written either.
	Level endless;
	endless.set_size(INFINITY, 10);
	EXPECT_EQ(error_of<Kov::Exception>([&]{ save_level_file(endless, Kov::FS::Path(dir/"keep.level"), coll); }),
		"Invalid value");
	EXPECT_EQ(read_file(dir/"keep.level"), before);
	// The directory holds a single entry, so neither failed save left another file beside
	// keep.level.
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.str()), std::filesystem::directory_iterator()), 1);
}

TEST_F(LevelTest, LoadErrors)
{
	// An error inside a brick's block carries more than one location prefix, one for the brick
	// statement and more for the statements inside it.
	const KovTest::LoadErrorCases cases = {
		{ "brick \"block\" { color \"pink\"; };", "test.data:1:\nUnknown color (pink)" },
		{ "brick \"stone\";", "test.data:1:\nItem not found in collection (stone)" },
		{ "brick \"block\" { bonus \"nothing\"; };", "test.data:1:\ntest.data:1:\nItem not found in collection (nothing)" },
		{ "brick \"block\" { position 1; };", "test.data:1:\ntest.data:1:\ntest.data:1: Wrong number of arguments" },
		{ "size 10;", "test.data:1:\ntest.data:1: Wrong number of arguments" },
		{ "gravity \"down\";", "test.data:1:\nType mismatch" },
		// Every screen that shows the title would fail on it.
		{ "title \"\xc3\x28\";", "test.data:1:\nIncomplete UTF-8 character" },
		// Beyond what the physics can hold.
		{ "size 0 10;", "test.data:1:\nInvalid value" },
		{ "size 20 -15;", "test.data:1:\nInvalid value" },
		{ "size 1001 15;", "test.data:1:\nInvalid value" },
		{ "gravity -1001;", "test.data:1:\nInvalid value" },
		{ "brick \"block\" { position 0 1001; };", "test.data:1:\ntest.data:1:\nInvalid value" },
		{ "brick \"block\" { layer -1001; };", "test.data:1:\ntest.data:1:\nInvalid value" },
	};
	KovTest::expect_load_errors<Level>(cases, coll);

	// Side by side: more than a few on one spot are refused on their own.
	std::string many;
	// 4096 bricks on a 64 by 64 grid 1.5 apart, x from -48 to 46.5 and y from 0 to 94.5; every
	// brick has its own spot, so only the brick count is tested.
	for(int i=0; i<4096; ++i)
		many += "brick \"block\" { position "+std::to_string(i%64*1.5-48)+" "+std::to_string(i/64*1.5)+"; };";
	Level full;
	KovTest::load_text(full, many, coll);
	EXPECT_EQ(full.get_bricks().size(), 4096u);
	Level over;
	EXPECT_EQ(error_of<Kov::Exception>([&]{ KovTest::load_text(over, many+"\nbrick \"block\";", coll); }),
		"test.data:2:\nToo many bricks");
}

// A full level of groups of as many as may overlap at one point makes the
// most overlapping pairs allowed; one pair more is refused on its line.
TEST_F(LevelTest, OverlappingPairsUpToTheLimit)
{
	// Each group of max_overlap bricks shares one spot: i / group is the group's index, placed on
	// a 64-wide grid 1.5 apart.
	const unsigned group = Level::Loader::max_overlap;
	std::string groups;
	for(unsigned i=0; i<Level::Loader::max_bricks; ++i)
		groups += "brick \"block\" { position "+std::to_string(i/group%64*1.5-48)+" "+std::to_string(i/group/64*1.5)+"; };\n";
	Level full;
	KovTest::load_text(full, groups, coll);
	EXPECT_EQ(full.get_bricks().size(), Level::Loader::max_bricks);

	// A row overlapping by four fifths gives each brick four pairs ahead;
	// two pairs side by side fill it up to the limit.
	std::string row;
	// The last four bricks of the row have 3, 2, 1 and 0 pairs ahead instead of 4, which is 10
	// short, so the row gives 4n - 10 pairs; the two pairs side by side add 2, which reaches
	// max_overlap_pairs when 4 divides the sum.
	unsigned n = (Level::Loader::max_overlap_pairs-2+10)/4;
	for(unsigned i=0; i<n; ++i)
		row += "brick \"block\" { position "+std::to_string(-400+i*0.2)+" 0; };\n";
	row += "brick \"block\" { position 0 5; };\nbrick \"block\" { position 0 5; };\n";
	row += "brick \"block\" { position 5 5; };\nbrick \"block\" { position 5 5; };\n";
	Level at_limit;
	KovTest::load_text(at_limit, row, coll);
	EXPECT_EQ(at_limit.get_bricks().size(), n+4);
	Level over;
	// The extra brick is a third one at 5 5, adding two pairs; it stands on line n + 5, after the
	// n bricks of the row and the four side by side.
	EXPECT_EQ(error_of<Kov::Exception>([&]{ KovTest::load_text(over, row+"brick \"block\" { position 5 5; };\n", coll); }),
		"test.data:"+std::to_string(n+5)+":\nToo many overlapping pairs of bricks");
}

TEST_F(LevelTest, EditingKeepsBricksInPlace)
{
	Level level;
	Level::BrickDef def(*coll.get<BrickType>("block"));
	for(int i=0; i<3; ++i)
	{
		def.x = i;
		level.add_brick(def);
	}
	const Level::BrickDef *middle = &*std::next(level.get_bricks().begin());
	const Level::BrickDef *last = &level.get_bricks().back();
	// Removing the middle brick leaves the others where they were; removing &def, which the level
	// does not hold, removes nothing, so two bricks remain.
	level.remove_brick(middle);
	level.remove_brick(&def);
	ASSERT_EQ(level.get_bricks().size(), 2u);
	EXPECT_EQ(&level.get_bricks().back(), last);
	EXPECT_EQ(last->x, 2.0f);
}

TEST(RandomBonusTypeTest, DrawsByProbability)
{
	TypeCollection coll;
	coll.load("bonus \"a\" { probability 1; };\nbonus \"b\" { probability 3; };\n"
		"bonus \"none\" { probability 0; };\nbonus \"void\" { probability 0; };\n");
	std::list<BonusType *> list = coll.get_list<BonusType>();
	// A fixed seed makes the counts repeatable; with weights 1 and 3 over 4000 draws the expected
	// counts are 1000 and 3000.
	Random::seed(11);
	std::map<const BonusType *, int> counts;
	for(int i=0; i<4000; ++i)
		++counts[Level::random_bonus_type(list)];
	EXPECT_NEAR(counts[coll.get<BonusType>("a")], 1000, 120);
	EXPECT_NEAR(counts[coll.get<BonusType>("b")], 3000, 120);
	EXPECT_EQ(counts[coll.get<BonusType>("none")]+counts[coll.get<BonusType>("void")], 0);

	// Weights of nothing but zeros give the first type.
	EXPECT_EQ(Level::random_bonus_type({ coll.get<BonusType>("void"), coll.get<BonusType>("none") }),
		coll.get<BonusType>("void"));

	// An empty list has no type to give, so the call throws.
	EXPECT_EQ(error_of<Kov::Exception>([]{ Level::random_bonus_type({}); }),
		"Ran out of bonus types in Level::random_bonus_type");
}

TEST(RandomBonusTypeTest, TopDrawNeverRunsOut)
{
	// Weights whose float sum in double rounds above their running
	// differences; the top draw must still land on a type with weight.
	TypeCollection coll;
	coll.load("bonus \"a\" { probability 0.1; };\nbonus \"b\" { probability 0.7; };\nbonus \"c\" { probability 0; };\n");
	unsigned seed = 0;
	// Seeds are tried until the first draw is Random::max, the top of the range; the chosen seed
	// is then set again so random_bonus_type sees that draw.
	for(;; ++seed)
	{
		Random::seed(seed);
		if(Random::draw()==Random::max)
			break;
	}
	Random::seed(seed);
	// The top draw must land on "b", the last type with a weight, and not run past it to "c",
	// whose weight is zero.
	EXPECT_EQ(Level::random_bonus_type(coll.get_list<BonusType>()), coll.get<BonusType>("b"));
}

TEST(SeriesTest, ListsItsLevelsInOrder)
{
	TypeCollection coll;
	coll.load(
		"level \"one\" { };\nlevel \"two\" { title \"Two\"; };\n"
		"series \"run\" { level \"two\"; level \"one\"; level \"two\"; };\n");
	const Series &s = *coll.get<Series>("run");
	// A series keeps its levels in the order listed, repeats included, so index 0 and index 2 give
	// the same Level object.
	ASSERT_EQ(s.get_n_levels(), 3u);
	EXPECT_EQ(&s.get_level(0), coll.get<Level>("two"));
	EXPECT_EQ(&s.get_level(1), coll.get<Level>("one"));
	EXPECT_EQ(&s.get_level(2), coll.get<Level>("two"));
	EXPECT_EQ(s.get_levels().size(), 3u);
	EXPECT_EQ(error_of<Kov::Exception>([&]{ s.get_level(3); }), "Level index out of range");
	// A series naming a level the collection does not hold fails to load.
	EXPECT_NE(error_of<Kov::Exception>([&]{ coll.load("series \"bad\" { level \"three\"; };"); })
		.find("Item not found in collection (three)"), std::string::npos);
}

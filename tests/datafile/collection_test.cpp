/*
 * Tests a keyed collection of typed items: lookup by name and type, creators asked for names not
 * yet present, listings in byte order, ownership and deletion, and loading whole collections from
 * data files through keywords whose item loaders may need the collection. Tracked keeps a net
 * count of live items, so each test can check that everything made is deleted once its collection
 * goes. Store exercises creators alone. TestResources registers keywords and creators the way a
 * game would and reads levels from files in a directory that the TempDir fixture makes before each
 * loading test and removes after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>

#include "helpers.h"
#include "kov/datafile/collection.h"
#include "kov/datafile/load_from_file.h"
#include "kov/io/file.h"

using namespace Kov;
using namespace Kov::DataFile;
using namespace DataFileTest;

namespace {

// Counts live items, so that leaks and double deletes show.
struct Tracked
{
	// Net count of constructions minus destructions over all tests, so tests compare it with a
	// value saved at their start rather than with zero.
	static int alive;
	Tracked() { ++alive; }
	// Copies count as well, so a copy made anywhere cannot unbalance the count.
	Tracked(const Tracked &) { ++alive; }
	// Virtual, so deleting a Texture2D through a Texture pointer still runs this decrement.
	virtual ~Tracked() { --alive; }
};

int Tracked::alive = 0;

// Item types of the kinds the game registers: loaders from the object alone,
// from the object and the base collection, from the object and the derived
// collection, and one stored as its base type.
struct Sound: Tracked
{
	std::string data;

	class Loader: public DataFile::Loader
	{
	private:
		Sound &obj;

	public:
		Loader(Sound &s): obj(s) { add("sound_data", &Loader::sound_data); }
		Sound &get_object() const { return obj; }

	private:
		void sound_data(const std::string &d) { obj.data = d; }
	};
};

struct Texture: Tracked
{ };

struct Texture2D: Texture
{
	unsigned width = 0;

	class Loader: public DataFile::Loader
	{
	private:
		Texture2D &obj;

	public:
		// A member pointer binds the keyword straight to the field, with no method needed.
		Loader(Texture2D &t): obj(t) { add("width", &Texture2D::width); }
		Texture2D &get_object() const { return obj; }
	};
};

struct Bonus: Tracked
{
	float probability = 0;
	const Sound *collect_sound = nullptr;
	bool extra_life = false;

	class Loader: public DataFile::Loader
	{
	private:
		Bonus &obj;
		Collection &coll;

	public:
		Loader(Bonus &b, Collection &c): obj(b), coll(c)
		{
			add("probability", &Bonus::probability);
			// The argument is an item name, resolved through the collection;
			// ItemsCreatorsAndValues shows a missing sound being made by the creator.
			add("collect_sound", &Bonus::collect_sound);
			// Takes no arguments: the bare keyword sets the flag.
			add("extra_life", &Loader::extra_life);
		}
		Bonus &get_object() const { return obj; }
		Collection &get_collection() const { return coll; }

	private:
		void extra_life() { obj.extra_life = true; }
	};
};

// Declared ahead because Level::Loader names TestResources before its definition.
class TestResources;

struct Level: Tracked
{
	struct Brick
	{
		std::string type;
		const Bonus *bonus = nullptr;
		float x = 0;
		float y = 0;

		class Loader: public DataFile::Loader
		{
		private:
			Brick &obj;
			Collection &coll;

		public:
			Loader(Brick &b, Collection &c): obj(b), coll(c)
			{
				add("bonus", &Brick::bonus);
				// Two fields bound at once: the statement must give exactly two arguments, taken
				// in this order.
				add("position", &Brick::x, &Brick::y);
			}
			Brick &get_object() const { return obj; }
			Collection &get_collection() const { return coll; }
		};
	};

	std::string title;
	float width = 0;
	float height = 0;
	std::list<Brick> bricks;

	class Loader: public DataFile::Loader
	{
	private:
		Level &obj;
		TestResources &res;

	public:
		Loader(Level &, TestResources &);
		Level &get_object() const { return obj; }
		// Returns the derived type; WrongCollectionTypeForItemLoader shows that loading a level
		// into any other Collection throws std::bad_cast.
		TestResources &get_collection() const { return res; }

	private:
		void brick(const std::string &);
	};
};

class TestResources: public Collection
{
public:
	std::string dir;
	unsigned sounds_created = 0;

	class Loader: public Collection::Loader
	{
	public:
		std::string notes;

		Loader(TestResources &r): Collection::Loader(r) { add("note", &Loader::note); }

	private:
		void note(const std::string &n) { notes += n; }
	};

	explicit TestResources(const std::string &d = std::string()): dir(d)
	{
		// Bonus and Level are registered with true, and theirs are the loaders that take a
		// collection.
		add_keyword<Bonus, Bonus, true>("bonus");
		add_keyword<Level, Level, true>("level");
		add_keyword<Sound>("sound");
		// Loaded as Texture2D but stored as Texture, so get<Texture2D> on the item later throws
		// TypeError.
		add_keyword<Texture2D, Texture>("texture");
		// Creators are asked for names not in the collection, chosen by the type requested.
		add_creator(&TestResources::create_level);
		add_creator(&TestResources::create_sound);
	}

private:
	Level *create_level(const std::string &name)
	{
		// The unique_ptr deletes the level if load_from_file throws, and then nothing is stored
		// under the name. The file is dir/name, loaded with this collection so that bricks can
		// name bonuses.
		std::unique_ptr<Level> level(new Level);
		load_from_file(*level, dir+"/"+name, *this);
		return level.release();
	}

	// Sounds come from loose files of their own; "silence" has none.
	Sound *create_sound(const std::string &name)
	{
		// Counted before the null check, so NullFromCreatorIsStored can see that a null result is
		// asked for only once.
		++sounds_created;
		if(name=="silence")
			return nullptr;
		Sound *s = new Sound;
		s->data = "file "+name;
		return s;
	}
};

Level::Loader::Loader(Level &l, TestResources &r):
	obj(l),
	res(r)
{
	add("title", &Level::title);
	add("size", &Level::width, &Level::height);
	add("brick", &Loader::brick);
}

void Level::Loader::brick(const std::string &type)
{
	// The brick is appended before loading so the sub-loader writes into the list's element;
	// std::list keeps that reference valid as later bricks are appended.
	obj.bricks.emplace_back();
	obj.bricks.back().type = type;
	Brick::Loader loader(obj.bricks.back(), res);
	// Loads the brick statement's sub-block; a brick with no block keeps its defaults.
	load_sub(loader);
}

// A collection with creators only, for the lookup rules.
class Store: public Collection
{
public:
	std::list<std::string> asked;
	bool fail = false;

	Store()
	{
		// Two creators for Sound; CreatorsAreAskedOnceInOrder shows that only the first is ever
		// asked.
		add_creator(&Store::make_sound);
		add_creator(&Store::make_sound_too);
		add_creator(&Store::make_texture);
	}

private:
	Sound *make_sound(const std::string &name)
	{
		// Logged before the failure check, so failed attempts are counted too.
		asked.push_back("sound "+name);
		if(fail)
			throw Exception("No such sound");
		if(name=="self")
		{
			// Stores what it makes under the asked name, and returns it too.
			Sound *s = new Sound;
			// Returning an object already stored under the name makes the lookup throw "Duplicate
			// key", though the stored item stays.
			add(name, s);
			return s;
		}
		if(name=="other")
		{
			add(name, new Sound);
			// Stores one object and returns another; the test's live count shows that only the
			// stored one survives.
			return new Sound;
		}
		return new Sound;
	}

	Sound *make_sound_too(const std::string &name)
	{
		asked.push_back("second "+name);
		return new Sound;
	}

	Texture *make_texture(const std::string &) { return new Texture; }
};

class TempDir: public ::testing::Test
{
protected:
	std::string dir;

	void SetUp() override
	{
		const char *tmp = std::getenv("TMPDIR");
		std::string pattern = std::string(tmp ? tmp : "/tmp")+"/kov_datafile_XXXXXX";
		// mkdtemp overwrites the X's in place, so pattern holds the real path afterwards; a failed
		// assertion ends SetUp.
		ASSERT_TRUE(mkdtemp(&pattern[0]));
		dir = pattern;
	}

	void TearDown() override { std::filesystem::remove_all(dir); }

	std::string write(const std::string &name, const std::string &data)
	{
		std::string path = dir+"/"+name;
		// The temporary stream is closed at the end of the statement, so the file is complete when
		// the path is returned; binary mode writes the bytes unchanged.
		std::ofstream(path, std::ios::binary) << data;
		return path;
	}

	// Loads the file into the collection; the error's message, or "".
	std::string load(TestResources &res, const std::string &path)
	{
		try
		{
			// Any std::exception becomes its message, so tables can compare error texts.
			load_from_file(res, path);
		}
		catch(const std::exception &e)
		{
			return e.what();
		}
		return std::string();
	}
};

typedef TempDir CollectionLoading;

} // namespace

TEST(Collection, TypedLookup)
{
	Store store;
	Texture2D *t2 = new Texture2D;
	// Stored under Texture: lookups match the stored type, not the object's dynamic type.
	store.add<Texture>("wall", t2);
	store.add("Ball", new Sound);

	EXPECT_EQ(t2, store.get<Texture>("wall"));
	// A const-qualified request matches the item's non-const type.
	EXPECT_EQ(t2, store.get<const Texture>("wall"));
	const struct
	{
		std::function<void()> call;
		const char *message;
	} cases[] = {
		{[&] { store.get<Texture2D>("wall"); }, "Type mismatch on item 'wall'"},
		{[&] { store.get<Texture>("Ball"); }, "Type mismatch on item 'Ball'"},
		{[&] { store.get<Bonus>("ball"); }, "Item not found in collection (ball)"},
		{[&] { static_cast<const Store &>(store).get<Sound>("ball"); }, "Item not found in collection (ball)"},
		{[&] {
			 // Refused objects stay the caller's.
			 std::unique_ptr<Sound> refused(new Sound);
			 // The pointer is released only once add returns, so a refused object is deleted by
			 // unique_ptr.
			 store.add("wall", refused.get());
			 refused.release();
		 },
			"Duplicate key in collection (wall)"},
		{[&] { store.get_name<Sound>(nullptr); }, "Item not found in collection"},
	};
	for(const auto &c: cases)
	{
		try
		{
			c.call();
			// Reached only if the call did not throw.
			ADD_FAILURE() << c.message;
		}
		catch(const Exception &e)
		{
			EXPECT_STREQ(c.message, e.what());
		}
	}
}

TEST(Collection, CreatorsAreAskedOnceInOrder)
{
	Store store;
	EXPECT_FALSE(store.contains("x"));
	// Through a const collection a missing name throws KeyError without asking any creator, since
	// asked later holds only "sound x".
	EXPECT_THROW(static_cast<const Store &>(store).get<Sound>("x"), KeyError);
	Sound *x = store.get<Sound>("x");
	EXPECT_TRUE(store.contains("x"));
	EXPECT_EQ(x, store.get<Sound>("x"));
	// The stored result is returned; the creator is not asked again.
	EXPECT_EQ(x, static_cast<const Store &>(store).get<const Sound>("x"));
	EXPECT_EQ(std::list<std::string>{"sound x"}, store.asked);

	// A failing creator stores nothing, is asked again, and the second
	// creator for the type never is.
	store.fail = true;
	EXPECT_THROW(store.get<Sound>("y"), Exception);
	EXPECT_THROW(store.get<Sound>("y"), Exception);
	EXPECT_FALSE(store.contains("y"));
	EXPECT_EQ((std::list<std::string>{"sound x", "sound y", "sound y"}), store.asked);
}

TEST(Collection, CreatorStoringItsOwnResult)
{
	int alive = Tracked::alive;
	{
		Store store;
		try
		{
			// Fails with a duplicate key because the creator stored the object itself.
			store.get<Sound>("self");
			FAIL();
		}
		catch(const KeyError &e)
		{
			EXPECT_STREQ("Duplicate key in collection (self)", e.what());
		}
		EXPECT_THROW(store.get<Sound>("other"), KeyError);
		// Each name holds the one object the creator stored.
		EXPECT_EQ(alive+2, Tracked::alive);
		EXPECT_NE(nullptr, store.get<Sound>("self"));
	}
	EXPECT_EQ(alive, Tracked::alive);
}

TEST(Collection, NullFromCreatorIsStored)
{
	TestResources res;
	// The null result is stored, so the second lookup finds it without asking the creator.
	EXPECT_EQ(nullptr, res.get<Sound>("silence"));
	EXPECT_TRUE(res.contains("silence"));
	EXPECT_EQ(nullptr, res.get<Sound>("silence"));
	EXPECT_EQ(1u, res.sounds_created);
}

TEST(Collection, ListingsInByteOrder)
{
	Store store;
	Sound *zeta = new Sound;
	Sound *alpha = new Sound;
	Sound *ab = new Sound;
	store.add("alpha", alpha);
	store.add("Zeta", zeta);
	store.add("abc", new Sound);
	store.add("ab", ab);
	store.add<Texture>("ac", new Texture);

	// Byte order puts uppercase before lowercase and a prefix before its longer names; "ac" is a
	// Texture and is left out.
	EXPECT_EQ((std::list<std::string>{"Zeta", "ab", "abc", "alpha"}), store.get_names<Sound>());
	std::list<Sound *> list = store.get_list<Sound>();
	ASSERT_EQ(4u, list.size());
	// get_list follows the same order as get_names.
	EXPECT_EQ(zeta, list.front());
	EXPECT_EQ(alpha, list.back());
	EXPECT_TRUE(store.get_list<Bonus>().empty());
	EXPECT_EQ("ab", store.get_name(static_cast<const Sound *>(ab)));
	// A null pointer is never found.
	EXPECT_THROW(store.get_name(static_cast<const Texture *>(nullptr)), KeyError);
}

TEST(Collection, DestructionDeletesEachItemOnce)
{
	int alive = Tracked::alive;
	{
		Store store;
		store.add("a", new Sound);
		store.add<Texture>("b", new Texture2D);
		// Made by make_texture, so three items are alive before the store is destroyed.
		store.get<Texture>("c");
		EXPECT_EQ(alive+3, Tracked::alive);
	}
	EXPECT_EQ(alive, Tracked::alive);
}

TEST_F(CollectionLoading, ItemsCreatorsAndValues)
{
	std::string path = write("main.data",
		"sound \"hit.ogg\" { sound_data \"abc\"; };\n"
		"bonus \"extra\"\n{\n\tprobability 0.25;\n\tcollect_sound \"hit.ogg\";\n\textra_life;\n};\n"
		"// a sound no file declares comes from its creator\n"
		"bonus \"quick\" { collect_sound \"ding.ogg\"; probability 1; };\n"
		"texture \"wall\" { width 64; };\n"
		"texture \"plain\";\n"
		"level \"first\" { title \"First\"; size 10 20.5; brick \"normal\" { bonus \"extra\"; position 1.5 2; }; };\n"
		"note \"done\";\n");
	int alive = Tracked::alive;
	{
		TestResources res(dir);
		ASSERT_EQ("", load(res, path));

		Bonus *extra = res.get<Bonus>("extra");
		EXPECT_EQ(0.25f, extra->probability);
		EXPECT_TRUE(extra->extra_life);
		EXPECT_EQ(res.get<const Sound>("hit.ogg"), extra->collect_sound);
		EXPECT_EQ("abc", extra->collect_sound->data);
		EXPECT_EQ("file ding.ogg", res.get<Bonus>("quick")->collect_sound->data);
		// hit.ogg is defined before it is used, so only ding.ogg reaches the creator.
		EXPECT_EQ(1u, res.sounds_created);

		EXPECT_EQ(64u, static_cast<Texture2D *>(res.get<Texture>("wall"))->width);
		// A texture declared without a block keeps the default width.
		EXPECT_EQ(0u, static_cast<Texture2D *>(res.get<Texture>("plain"))->width);
		EXPECT_THROW(res.get<Texture2D>("wall"), TypeError);

		Level *level = res.get<Level>("first");
		EXPECT_EQ("First", level->title);
		EXPECT_EQ(10.0f, level->width);
		EXPECT_EQ(20.5f, level->height);
		ASSERT_EQ(1u, level->bricks.size());
		// The brick points at the collection's own Bonus item.
		EXPECT_EQ(extra, level->bricks.front().bonus);
		EXPECT_EQ(1.5f, level->bricks.front().x);
	}
	EXPECT_EQ(alive, Tracked::alive);
}

TEST_F(CollectionLoading, LooseFileThroughCreator)
{
	write("loose.level", "title \"Loose\";\nbrick \"b\" { bonus \"later\"; };\n");
	TestResources res(dir);
	// The brick names a bonus that is not yet there; the KeyError passes out of create_level, and
	// the level is not stored.
	EXPECT_THROW(res.get<Level>("loose.level"), KeyError);
	EXPECT_FALSE(res.contains("loose.level"));

	res.add("later", new Bonus);
	// The creator is asked again and now reads the file successfully.
	Level *level = res.get<Level>("loose.level");
	EXPECT_EQ("Loose", level->title);
	EXPECT_EQ(res.get<Bonus>("later"), level->bricks.front().bonus);
}

TEST_F(CollectionLoading, Errors)
{
	const struct
	{
		const char *data;
		const char *message;  // "@" stands for the file's path
	} cases[] = {
		{"\n\n\n\n\n\n\n\n\n\n\nshine 1;", "@:12: Unknown keyword (shine)"},
		{"bonus \"b\"\n{\n\tshine;\n};", "@:1:\n@:3: Unknown keyword (shine)"},
		{"sound;", "@:1:\n@:1: Wrong number of arguments"},
		{"sound sfx;", "@:1:\nType mismatch"},
		{"bonus \"b\" {\nprobability;\n};", "@:1:\n@:2:\n@:2: Wrong number of arguments"},
		{"bonus \"b\" { probability \"1\"; };", "@:1:\n@:1:\nType mismatch"},
		{"bonus \"b\" { collect_sound 5; };", "@:1:\n@:1:\nType mismatch"},
		{"texture \"wall\";\nbonus \"b\" { collect_sound \"wall\"; };", "@:2:\n@:2:\nType mismatch on item 'wall'"},
		{"level \"l\" { brick \"x\" { bonus \"none\"; }; };",
			"@:1:\n@:1:\n@:1:\nItem not found in collection (none)"},
		{"sound \"a\";\nbonus \"a\";", "@:2:\nDuplicate key in collection (a)"},
		{"a 1e5;", "@:1: Parse error at 'e' (state 7)"},
	};
	int alive = Tracked::alive;
	for(const auto &c: cases)
	{
		std::string path = write("bad.data", c.data);
		// A fresh collection per case keeps keys from clashing across cases; bad.data is
		// overwritten each time.
		TestResources res(dir);
		std::string expected = c.message;
		// Replaces each '@' with the file's path.
		for(std::string::size_type i; (i = expected.find('@'))!=std::string::npos;)
			expected.replace(i, 1, path);
		EXPECT_EQ(expected, load(res, path)) << c.data;
	}
	// Objects made for failed statements are all deleted.
	EXPECT_EQ(alive, Tracked::alive);
}

TEST_F(CollectionLoading, DuplicateItemKeepsTheFirst)
{
	int alive = Tracked::alive;
	{
		TestResources res(dir);
		std::string path = write("dup.data", "bonus \"b\" { probability 1; };\nbonus \"b\" { probability 2; };\n");
		// The second definition is rejected, the first keeps its value, and the one extra object
		// is deleted.
		EXPECT_EQ(path+":2:\nDuplicate key in collection (b)", load(res, path));
		EXPECT_EQ(1.0f, res.get<Bonus>("b")->probability);
		EXPECT_EQ(alive+1, Tracked::alive);

		// A creator made the item a block named before its definition.
		path = write("late.data", "bonus \"c\" { collect_sound \"s\"; };\nsound \"s\" { sound_data \"x\"; };\n");
		// The creator made "s" when the bonus named it, so its later definition is a duplicate and
		// the creator's data stays.
		EXPECT_EQ(path+":2:\nDuplicate key in collection (s)", load(res, path));
		EXPECT_EQ("file s", res.get<Sound>("s")->data);
	}
	EXPECT_EQ(alive, Tracked::alive);
}

TEST_F(CollectionLoading, WrongCollectionTypeForItemLoader)
{
	// Level's loader needs TestResources; this collection is not one.
	class Other: public Collection
	{
	public:
		Other() { add_keyword<Level, Level, true>("level"); }
	};
	int alive = Tracked::alive;
	Other other;
	Collection::Loader loader(other);
	EXPECT_EQ(&other, &loader.get_collection());
	// 10 is the length of the text.
	IO::Memory mem("level \"x\";", 10u);
	Parser parser(mem, "f.data");
	// The Level made for the statement is deleted, and nothing is stored.
	EXPECT_THROW(loader.load(parser), std::bad_cast);
	EXPECT_EQ(alive, Tracked::alive);
	EXPECT_FALSE(other.contains("x"));
}

TEST_F(CollectionLoading, MissingAndEmptyFiles)
{
	TestResources res(dir);
	// Called directly rather than through load, so the exception's type can be checked.
	EXPECT_THROW(load_from_file(res, dir+"/missing.data"), IO::FileNotFound);

	std::string path = write("notes.data", "");
	// An empty file is no error and adds nothing.
	EXPECT_EQ("", load(res, path));
	EXPECT_TRUE(res.get_names<Bonus>().empty());
}

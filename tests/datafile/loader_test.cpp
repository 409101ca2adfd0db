/*
 * Tests the statement loader: actions that convert arguments to the parameter types of methods or
 * fields, nested loading with load_sub, error messages that stack the location of every enclosing
 * statement, ownership of actions, and dispatch to the loader's actual class. RecordingLoader maps
 * each keyword to a method that appends what it received to log. One string comparison therefore
 * checks both the values and the order of calls.
 */
#include <gtest/gtest.h>

#include <istream>
#include <typeinfo>

#include "helpers.h"
#include "kov/datafile/loader.h"
#include "kov/datafile/type_error.h"

using namespace Kov;
using namespace Kov::DataFile;
using namespace DataFileTest;

namespace {

// Writes every call into a log, with the values it received.
class RecordingLoader: public Loader
{
public:
	// Each call appends its name, then the values separated by spaces and a ';'; strings appear in
	// single quotes.
	std::string log;
	// Counts finish calls: one after a successful load, none after one that throws.
	unsigned finished = 0;

	RecordingLoader()
	{
		add("none", &RecordingLoader::none);
		add("name", &RecordingLoader::name);
		add("scale", &RecordingLoader::scale);
		add("count", &RecordingLoader::count);
		add("flag", &RecordingLoader::flag);
		add("filter", &RecordingLoader::filter);
		add("indices", &RecordingLoader::indices);
		add("position", &RecordingLoader::position);
		add("color", &RecordingLoader::color);
		add("entry", &RecordingLoader::entry);
		add("uniform4f", &RecordingLoader::uniform4f);
		add("block", &RecordingLoader::block);
		// A null action accepts the keyword and ignores its arguments and sub-block.
		add("ignored", nullptr);
	}

	void finish() override { ++finished; }

	// Virtual, so OverridingLoader shows that actions call through the loader's dynamic type.
	virtual void none() { log += "none;"; }

private:
	template<typename... T>
	void record(const char *what, const T &... values)
	{
		log += what;
		((log += " "+to_text(values)), ...);
		log += ";";
	}

	// This non-template overload is chosen for std::string, so strings are quoted; everything else
	// goes through a stream.
	static std::string to_text(const std::string &s) { return "'"+s+"'"; }
	template<typename T>
	static std::string to_text(const T &v)
	{
		std::ostringstream ss;
		ss << v;
		return ss.str();
	}

	void name(const std::string &s) { record("name", s); }
	void scale(float f) { record("scale", f); }
	void count(unsigned n) { record("count", n); }
	void flag(bool b) { record("flag", b); }
	void filter(Filter f) { record("filter", static_cast<int>(f)); }
	void indices(const std::vector<unsigned> &v)
	{
		log += "indices";
		for(unsigned i: v)
			log += " "+std::to_string(i);
		log += ";";
	}
	void position(int x, int y) { record("position", x, y); }
	void color(float r, float g, float b) { record("color", r, g, b); }
	// long long lets values beyond 32 bits through, as in the 4294967296000 case.
	void entry(unsigned score, unsigned levels, const std::string &who, long long time)
	{
		record("entry", score, levels, who, time);
	}
	void uniform4f(const std::string &n, float a, float b, float c, float d) { record("uniform4f", n, a, b, c, d); }

	void block()
	{
		// The inner loader takes the sub-statements; inner.finished shows that finish also runs
		// for sub-loaders, even when the block is missing.
		RecordingLoader inner;
		load_sub(inner);
		log += "block{"+inner.log+"}"+std::to_string(inner.finished)+";";
	}

public:
	using Loader::load_sub;
};

class OverridingLoader: public RecordingLoader
{
public:
	void none() override { log += "overridden;"; }
};

// Counts its instances, to see that replaced actions are deleted.
class CountedAction: public LoaderAction
{
public:
	static int alive;
	CountedAction() { ++alive; }
	~CountedAction() override { --alive; }
	void execute(Loader &, const Statement &) const override { }
};

int CountedAction::alive = 0;

} // namespace

TEST(LoaderFunc, Conversions)
{
	const struct
	{
		const char *input;
		// Conversions are strict: strings must be quoted, integers convert to float but not the
		// reverse, hex is accepted for unsigned, a negative unsigned value is invalid rather than
		// a mismatch, and bool takes only true or false.
		const char *expected;  // the log, or the error's message
	} cases[] = {
		{"none;", "none;"},
		{"none 1;", "f.data:1:\nf.data:1: Wrong number of arguments"},
		{"name \"ball\";", "name 'ball';"},
		{"name ball;", "f.data:1:\nType mismatch"},
		{"name 5;", "f.data:1:\nType mismatch"},
		{"name;", "f.data:1:\nf.data:1: Wrong number of arguments"},
		{"scale 3;", "scale 3;"},
		{"scale 2.5;", "scale 2.5;"},
		{"scale \"2.5\";", "f.data:1:\nType mismatch"},
		{"count 2.5;", "f.data:1:\nType mismatch"},
		{"count 0x10;", "count 16;"},
		{"count -1;", "f.data:1:\nInvalid value"},
		{"flag true;", "flag 1;"},
		{"flag false;", "flag 0;"},
		{"flag 1;", "f.data:1:\nType mismatch"},
		{"filter LINEAR;", "filter 1;"},
		{"filter LINEARR;", "f.data:1:\nInvalid value"},
		{"filter \"LINEAR\";", "f.data:1:\nType mismatch"},
		{"indices;", "indices;"},
		{"indices 1 2 3;", "indices 1 2 3;"},
		{"indices 1 2.5;", "f.data:1:\nType mismatch"},
		{"position -3 4;", "position -3 4;"},
		{"position 1;", "f.data:1:\nf.data:1: Wrong number of arguments"},
		{"color 1 0.5 .25;", "color 1 0.5 0.25;"},
		{"entry 1200 3 \"Ann\" 4294967296000;", "entry 1200 3 'Ann' 4294967296000;"},
		{"uniform4f \"tint\" 1 2 3 4;", "uniform4f 'tint' 1 2 3 4;"},
		{"uniform4f \"tint\" 1 2 3;", "f.data:1:\nf.data:1: Wrong number of arguments"},
		// The first argument that fails ends the action before the call.
		{"position 1 x;", "f.data:1:\nType mismatch"},
		{"ignored 1 2 { x; };", ""},
		{"shine 1;", "f.data:1: Unknown keyword (shine)"},
	};
	for(const auto &c: cases)
	{
		// A fresh loader per case keeps the logs apart.
		RecordingLoader loader;
		std::string error = load_text(loader, c.input);
		EXPECT_EQ(c.expected, error.empty() ? loader.log : error) << c.input;
	}
}

TEST(Loader, NestedErrorsCarryEveryLocation)
{
	RecordingLoader loader;
	EXPECT_EQ("f.data:2:\nf.data:4: Unknown keyword (shine)", load_text(loader, "none;\nblock\n{\n\tshine;\n};"));
	EXPECT_EQ("f.data:1:\nf.data:2:\nf.data:2: Wrong number of arguments", load_text(loader, "block {\nnone 1; };"));
	// The statements before the error are in; finish has not run.
	EXPECT_EQ("none;", loader.log);
	EXPECT_EQ(0u, loader.finished);
}

TEST(Loader, LoadSub)
{
	RecordingLoader loader;
	EXPECT_EQ("", load_text(loader, "block;\nblock { none; name \"x\"; };"));
	EXPECT_EQ("block{}1;block{none;name 'x';}1;", loader.log);
	EXPECT_EQ(1u, loader.finished);

	RecordingLoader other;
	try
	{
		// Outside an action there is no current statement, so this throws InvalidState.
		loader.load_sub(other);
		FAIL();
	}
	catch(const InvalidState &e)
	{
		EXPECT_STREQ("load_sub called without current statement", e.what());
	}
}

TEST(Loader, InvalidStatementsSkippedOnlyAtTopLevel)
{
	// "__bin" at the very end makes the parser hand out an invalid statement.
	RecordingLoader top;
	// At the top level the invalid statement is skipped.
	EXPECT_EQ("", load_text(top, "none; __bin;"));
	EXPECT_EQ("none;", top.log);
	EXPECT_EQ(1u, top.finished);

	Statement st("block");
	st.sub.push_back(Statement());
	RecordingLoader loader;
	try
	{
		// Inside a block, a default-made invalid statement is an unknown keyword with an empty
		// source and keyword.
		loader.load(st);
		FAIL();
	}
	catch(const KeyError &e)
	{
		EXPECT_STREQ(": Unknown keyword ()", e.what());
	}
}

TEST(Loader, ActionsAreOwnedAndReplaced)
{
	{
		RecordingLoader loader;
		loader.add("a", new CountedAction);
		loader.add("b", new CountedAction);
		EXPECT_EQ(2, CountedAction::alive);
		// Replacing an action deletes the old one, and adding null deletes it without a new one;
		// the loader deletes the rest when destroyed.
		loader.add("a", new CountedAction);
		EXPECT_EQ(2, CountedAction::alive);
		loader.add("b", nullptr);
		EXPECT_EQ(1, CountedAction::alive);
	}
	EXPECT_EQ(0, CountedAction::alive);
}

TEST(Loader, VirtualMethodsAndWrongLoaderClass)
{
	OverridingLoader derived;
	EXPECT_EQ("", load_text(derived, "none;"));
	EXPECT_EQ("overridden;", derived.log);

	class Plain: public Loader
	{ };
	Plain plain;
	// The action is bound to a RecordingLoader method, but the loader is a Plain, so executing it
	// throws std::bad_cast.
	plain.add("none", new LoaderFunc0<RecordingLoader>(&RecordingLoader::none));
	IO::Memory mem("none;", 5u);
	Parser parser(mem, "f.data");
	EXPECT_THROW(plain.load(parser), std::bad_cast);
}

/*
 * Exercises GetOpt, which binds short and long options to variables and collects the remaining
 * words. GameOptions builds an argv from a word list, runs the parser, and captures the UsageError
 * text, seen counts and leftover arguments for table-driven checks. Further tests cover optional
 * and required arguments, a direct process() call, and the generated usage and help text. The last
 * two tests check that Kov::Variant holds one value of one type and that copies are independent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kov/core/getopt.h"
#include "kov/core/variant.h"

using Kov::GetOpt;
using Kov::UsageError;

namespace {

// The game's two flags, parsed from the words after the program name.
struct GameOptions
{
	bool editor = false;
	bool debug = false;
	// Counts how many times each option appeared, read back from the OptBase references after
	// parsing.
	unsigned editor_seen = 0;
	unsigned debug_seen = 0;
	// Words that were not consumed as options or option arguments.
	std::vector<std::string> args;
	std::string error;

	explicit GameOptions(std::vector<std::string> words)
	{
		GetOpt getopt;
		// add_option returns the option object, kept so its seen count can be read after parsing.
		GetOpt::OptBase &e = getopt.add_option('e', "editor", editor, GetOpt::NO_ARG);
		GetOpt::OptBase &g = getopt.add_option('g', "debug", debug, GetOpt::NO_ARG);
		// A program name goes in front because the parser skips argv[0]; no case ever sees "prog"
		// in its args.
		words.insert(words.begin(), "prog");
		std::vector<const char *> argv;
		// The c_str pointers stay valid because words is not changed after this loop.
		for(const std::string &w: words)
			argv.push_back(w.c_str());
		// A null entry ends argv as in a real main; argc below counts only the words.
		argv.push_back(nullptr);
		try
		{
			// Options processed before an error keep their effect, as the "-ex" case shows with
			// editor still true.
			getopt(static_cast<int>(words.size()), argv.data());
		}
		catch(const UsageError &err)
		{
			// Usage errors from parsing are marked brief.
			EXPECT_TRUE(err.get_brief());
			error = err.what();
		}
		// Counts are read after the catch, so they also reflect options seen before an error.
		editor_seen = e.get_seen_count();
		debug_seen = g.get_seen_count();
		args = getopt.get_args();
	}
};

using Words = std::vector<std::string>;

} // namespace

TEST(GetOpt, GameOptionsTable)
{
	// A lone "-" is neither an error nor kept as an argument. Options after plain words are still
	// parsed. Once "--" appears it stays in args and every later word is left unparsed.
	const struct
	{
		Words words;
		bool editor;
		bool debug;
		unsigned editor_seen;
		unsigned debug_seen;
		Words args;
		const char *error;
	} cases[] = {
		{ {}, false, false, 0, 0, {}, "" },
		{ { "-e" }, true, false, 1, 0, {}, "" },
		{ { "-eg" }, true, true, 1, 1, {}, "" },
		{ { "-ge", "levelname" }, true, true, 1, 1, { "levelname" }, "" },
		{ { "--debug", "--debug" }, false, true, 0, 2, {}, "" },
		{ { "-x" }, false, false, 0, 0, {}, "Unknown option -x" },
		{ { "-ex" }, true, false, 1, 0, {}, "Unknown option -x" },
		{ { "--fly" }, false, false, 0, 0, {}, "Unknown option --fly" },
		{ { "--editor=1" }, false, false, 0, 0, {}, "--editor takes no argument" },
		{ { "--editor=" }, false, false, 0, 0, {}, "--editor takes no argument" },
		{ { "-" }, false, false, 0, 0, {}, "" },
		{ { "a", "-e", "b" }, true, false, 1, 0, { "a", "b" }, "" },
		{ { "--", "-e" }, false, false, 0, 0, { "--", "-e" }, "" },
		{ { "x", "--", "--fly", "y" }, false, false, 0, 0, { "x", "--", "--fly", "y" }, "" },
	};
	for(const auto &c: cases)
	{
		// Joins the words so a failing expectation shows which case it came from.
		std::string line;
		for(const std::string &w: c.words)
			line += w+" ";
		GameOptions o(c.words);
		EXPECT_EQ(c.editor, o.editor) << line;
		EXPECT_EQ(c.debug, o.debug) << line;
		EXPECT_EQ(c.editor_seen, o.editor_seen) << line;
		EXPECT_EQ(c.debug_seen, o.debug_seen) << line;
		EXPECT_EQ(c.args, o.args) << line;
		EXPECT_EQ(c.error, o.error) << line;
	}
}

TEST(GetOpt, ArgumentTypes)
{
	// Argument text is parsed as bool: "1", "0" and " 1x" are accepted, "yes" is not. An optional
	// argument only comes from the same word, so "-or1" hands "r1" to -o. A required argument
	// takes the next word even when it looks like an option.
	const struct
	{
		Words words;
		bool opt;
		bool req;
		Words args;
		const char *error;
	} cases[] = {
		{ { "-o1" }, true, false, {}, "" },
		{ { "-o0" }, false, false, {}, "" },
		{ { "--opt=0" }, false, false, {}, "" },
		{ { "--opt= 1x" }, true, false, {}, "" },
		{ { "--opt=yes" }, false, false, {}, "Invalid argument for --opt" },
		{ { "-o" }, true, false, {}, "" },
		// An optional argument is never taken from the next word.
		{ { "-o", "0" }, true, false, { "0" }, "" },
		{ { "--opt" }, true, false, {}, "" },
		{ { "-r", "1" }, false, true, {}, "" },
		{ { "-r1" }, false, true, {}, "" },
		{ { "-or1" }, false, false, {}, "Invalid argument for --opt" },
		{ { "--req", "1", "x" }, false, true, { "x" }, "" },
		{ { "--req=1" }, false, true, {}, "" },
		{ { "-r", "-o" }, false, false, {}, "Invalid argument for --req" },
		{ { "-r" }, false, false, {}, "Premature end of arguments" },
		{ { "--req" }, false, false, {}, "Premature end of arguments" },
	};
	for(const auto &c: cases)
	{
		bool opt = false;
		bool req = false;
		GetOpt getopt;
		getopt.add_option('o', "opt", opt, GetOpt::OPTIONAL_ARG);
		getopt.add_option('r', "req", req, GetOpt::REQUIRED_ARG);
		Words words = c.words;
		words.insert(words.begin(), "prog");
		std::vector<const char *> argv;
		for(const std::string &w: words)
			argv.push_back(w.c_str());
		std::string error;
		try
		{
			getopt(static_cast<int>(argv.size()), argv.data());
		}
		catch(const UsageError &e)
		{
			error = e.what();
		}
		// Every case has at least one word after "prog", so words[1] exists.
		std::string line = words[1];
		EXPECT_EQ(c.opt, opt) << line;
		EXPECT_EQ(c.req, req) << line;
		EXPECT_EQ(c.args, getopt.get_args()) << line;
		EXPECT_EQ(c.error, error) << line;
	}
}

TEST(GetOpt, RequiredArgumentProcessedWithoutOne)
{
	bool flag = false;
	GetOpt getopt;
	GetOpt::OptBase &opt = getopt.add_option('r', "req", flag, GetOpt::REQUIRED_ARG);
	try
	{
		// Calling process() on a required-argument option without supplying one must throw a usage
		// error naming the long form.
		opt.process();
		ADD_FAILURE();
	}
	catch(const UsageError &e)
	{
		EXPECT_STREQ("--req requires an argument", e.what());
	}
}

TEST(GetOpt, GeneratedTexts)
{
	bool a = false, b = false, c = false, d = false, e = false;
	GetOpt getopt;
	getopt.add_option('e', "editor", a, GetOpt::NO_ARG).set_help("Start the editor");
	getopt.add_option('o', "opt", b, GetOpt::OPTIONAL_ARG);
	getopt.add_option('r', "", c, GetOpt::REQUIRED_ARG);
	getopt.add_option(0, "req", d, GetOpt::REQUIRED_ARG);
	getopt.add_option('p', "", e, GetOpt::OPTIONAL_ARG);
	// The usage forms differ by option kind. A short-only required option uses a space before ARG,
	// a long-only one uses =ARG, and optional arguments are bracketed with no space or with =.
	EXPECT_EQ("prog [-e|--editor] [-o|--opt[=ARG]] [-r ARG] [--req=ARG] [-p[ARG]]", getopt.generate_usage("prog"));
	// Each help line is indented two spaces, with two spaces before the help text even when there
	// is none.
	EXPECT_EQ("  -e, --editor  Start the editor\n"
	          "  -o, --opt[=ARG]  \n"
	          "  -r ARG  \n"
	          "  --req=ARG  \n"
	          "  -p[ARG]  \n",
	          getopt.generate_help());
}

TEST(Variant, HoldsOneTypedValue)
{
	bool flag = false;
	unsigned number = 0;
	Kov::Variant v;
	// A default Variant holds nothing, so any value<T>() throws InvalidState.
	EXPECT_THROW(v.value<bool *>(), Kov::InvalidState);
	v = &number;
	EXPECT_EQ(&number, v.value<unsigned *>());
	try
	{
		// value<T>() must name exactly the stored type; a different pointer type throws "Type
		// mismatch".
		v.value<bool *>();
		ADD_FAILURE();
	}
	catch(const Kov::InvalidState &e)
	{
		EXPECT_STREQ("Type mismatch", e.what());
	}
	v = &flag;
	EXPECT_EQ(&flag, v.value<bool *>());
	EXPECT_THROW(v.value<unsigned *>(), Kov::InvalidState);
}

TEST(Variant, CopiesHoldTheirOwnValue)
{
	Kov::Variant a;
	a = std::string("first");
	// b is copy-constructed and c copy-assigned. Reassigning a afterwards must leave both with the
	// old text.
	Kov::Variant b(a);
	Kov::Variant c;
	c = a;
	a = std::string("second");
	EXPECT_EQ("first", b.value<std::string>());
	EXPECT_EQ("first", c.value<std::string>());
	EXPECT_EQ("second", a.value<std::string>());
	// Self-assignment must keep the value.
	c = c;
	EXPECT_EQ("first", c.value<std::string>());
	Kov::Variant empty;
	// Assigning an empty Variant empties b.
	b = empty;
	EXPECT_THROW(b.value<std::string>(), Kov::InvalidState);
}

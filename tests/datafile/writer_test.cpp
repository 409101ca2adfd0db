/*
 * Checks the Writer's output in both syntaxes: the exact text layout, the exact binary bytes,
 * switching syntax, refused values, and that the parser reads every output back as the same
 * statements. Helpers build statements, collect output in a string and capture a failure message.
 * TreeMaker builds random trees from fixed seeds, so a failure repeats, and expect_same compares
 * trees with reals by value.
 */
#include <gtest/gtest.h>

#include <random>

#include "helpers.h"
#include "kov/datafile/writer.h"
#include "kov/strings/lexical_cast.h"

using namespace Kov;
using namespace Kov::DataFile;
using namespace DataFileTest;

namespace {

Statement make(const std::string &keyword, std::initializer_list<Value> args = {})
{
	Statement st(keyword);
	// args is replaced by the list, so make("k") gives a valid statement with no arguments.
	st.args = args;
	return st;
}

// What a writer makes of the statements, in text or in binary.
std::string written(const std::vector<Statement> &sts, bool binary)
{
	std::string out;
	IO::Memory mem(out);
	Writer writer(mem);
	// In binary, output starts with the line __bin; before the statements, as the expected strings
	// below show.
	writer.set_binary(binary);
	for(const Statement &st: sts)
		writer.write(st);
	return out;
}

// The error's message of writing, or "" if none.
std::string write_failure(const Statement &st, bool binary)
{
	try
	{
		// written is called only for its exception, and its output is dropped.
		written({st}, binary);
	}
	catch(const std::exception &e)
	{
		return e.what();
	}
	return std::string();
}

} // namespace

TEST(TextWriter, Layout)
{
	Statement board = make("board", {Value(Value::STRING, "Easy")});
	board.sub.push_back(make("entry", {Value(0, "1"), Value(0, "2"), Value(2, "Ann"), Value(0, "1234")}));
	// Text layout: a block's braces stand on their own lines, each level indents by one tab, and
	// every statement ends with ';'.
	EXPECT_EQ("board \"Easy\"\n{\n\tentry 1 2 \"Ann\" 1234;\n};\n", written({board}, false));

	Statement a("a");
	a.sub.push_back(Statement("b"));
	// Booleans stored as 1 and 0 are written true and false, enums bare and floats as given.
	a.sub.back().sub.push_back(make("c", {Value(3, "1"), Value(3, "0"), Value(4, "LINEAR"), Value(1, "0.5")}));
	EXPECT_EQ("a\n{\n\tb\n\t{\n\t\tc true false LINEAR 0.5;\n\t};\n};\n", written({a}, false));
	EXPECT_EQ("x;\n", written({Statement("x")}, false));
}

TEST(TextWriter, ValuesReadBack)
{
	// The quote, backslash, tab and line feed get escapes, \x01 becomes the octal escape \001, and
	// bytes at or above 0x80 pass through unchanged.
	const std::string odd = "q\"b\\t\tn\nz\x01\xC3\xA9";
	const struct
	{
		Value value;
		const char *text;
	} cases[] = {
		{Value(2, odd), "\"q\\\"b\\\\t\\tn\\nz\\001\xC3\xA9\""},
		{Value(2, "{"), "\"{\""},
		{Value(2, ";"), "\";\""},
		{Value(2, ""), "\"\""},
		{Value(1, "1e+06"), "1.e+06"},
		{Value(1, "-2.5e-07"), "-2.5e-07"},
		{Value(1, "5"), "5."},
		{Value(1, "367085"), "367085."},
		{Value(1, "-2"), "-2."},
		{Value(0, "0x1f"), "0x1f"},
	};
	for(const auto &c: cases)
	{
		// A float text with no point gains one so that it reads back as a float: 5 becomes 5. and
		// 1e+06 becomes 1.e+06.
		std::string out = written({make("k", {c.value})}, false);
		EXPECT_EQ(std::string("k ")+c.text+";\n", out);
		std::vector<Statement> back = parse_all(out);
		ASSERT_EQ(1u, back.size()) << out;
		ASSERT_EQ(1u, back[0].args.size()) << out;
		// Floats are compared by value because their text changes; other kinds must read back with
		// identical text.
		if(c.value.type==Value::FLOAT)
		{
			EXPECT_EQ(Value::FLOAT, back[0].args[0].type) << out;
			EXPECT_EQ(c.value.get<double>(), back[0].args[0].get<double>());
		}
		else
			EXPECT_EQ(c.value.text, back[0].args[0].text);
	}
}

TEST(Writer, BooleansMustRead)
{
	// A boolean must read as 1 or 0, so the stored word true is refused in both syntaxes.
	EXPECT_EQ("Invalid value", write_failure(make("k", {Value(3, "true")}), false));
	EXPECT_EQ("Invalid value", write_failure(make("k", {Value(3, "true")}), true));
	EXPECT_EQ("k true;\n", written({make("k", {Value(3, "1")})}, false));
}

TEST(Writer, SwitchingSyntax)
{
	std::string out;
	IO::Memory mem(out);
	{
		Writer writer(mem);
		// Asking for the current syntax writes nothing: false at the start leaves out empty, and a
		// second true adds no second header.
		writer.set_binary(false);
		EXPECT_EQ("", out);
		writer.set_binary(true);
		writer.set_binary(true);
		EXPECT_EQ("__bin;\n", out);
		writer.write(Statement("a"));
		writer.set_binary(false);
		writer.write(Statement("b"));
		writer.set_binary(true);
		writer.write(Statement("a"));
	}
	// Each binary section numbers from 3 again; the writer's destruction adds
	// nothing.
	std::string section = bytes({1, 3, 1, 'a', 0, 0, 3, 0});
	// Leaving binary writes marker bytes and __text before the text statement, and the whole mixed
	// output still parses as three statements.
	EXPECT_EQ("__bin;\n"+section+bytes({1, 4, 6})+"__text"+bytes({0, 0, 4, 0})+"b;\n__bin;\n"+section, out);
	EXPECT_EQ("a | b | a", parse_dump(out));
}

TEST(BinaryWriter, WorkedExample)
{
	std::string out = written({make("title", {Value(Value::STRING, "Intro")})}, true);
	std::string expected = bytes({1, 3, 5, 't', 'i', 't', 'l', 'e', 1, 's', 0, 2, 1, 5, 0x49, 0x6E, 0x74, 0x72, 0x6F, 0,
		3, 0x7F, 0});
	// The 23 bytes follow the __bin; line, which is not counted.
	EXPECT_EQ(23u, expected.size());
	EXPECT_EQ("__bin;\n"+expected, out);
}

TEST(BinaryWriter, Encodings)
{
	// s31 and s32 sit on either side of the short-string limit, so a repeated s31 is written by
	// number and a repeated s32 in full.
	std::string s31(31, 'x');
	std::string s32(32, 'y');
	Statement parent("p");
	for(unsigned i=0; i<64; ++i)
		parent.sub.push_back(Statement("c"));
	std::string children;
	for(unsigned i=0; i<64; ++i)
		children += bytes({4, 0});
	Statement tree = make("t", {Value(4, "e")});
	tree.sub.push_back(make("u", {Value(2, "s")}));
	tree.sub.push_back(make("t", {Value(4, "e")}));

	const struct
	{
		std::vector<Statement> sts;
		std::string expected;
	} cases[] = {
		{{make("n", {Value(0, "300")}), make("n", {Value(0, "-65")})},
			bytes({1, 3, 1, 'n', 1, 'i', 0, 3, 0x82, 0x2C, 0, 3, 0xFF, 0x3F, 0})},
		// The same keyword with other argument types is another key.
		{{make("n", {Value(0, "1")}), make("n", {Value(1, "0.5")}), make("n", {Value(0, "2")})},
			bytes({1, 3, 1, 'n', 1, 'i', 0, 3, 1, 0, 1, 4, 1, 'n', 1, 'f', 0, 4, 0x3F, 0, 0, 0, 0, 3, 2, 0})},
		{{make("b", {Value(3, "1"), Value(3, "0")})}, bytes({1, 3, 1, 'b', 2, 'b', 'b', 0, 3, 1, 0, 0})},
		// Short strings and every enum are numbered; long strings are not.
		{{make("s", {Value(2, s31)}), make("s", {Value(2, s31)})},
			bytes({1, 3, 1, 's', 1, 's', 0, 2, 1, 31})+s31+bytes({0, 3, 0x7F, 0, 3, 0x7F, 0})},
		{{make("s", {Value(2, s32)}), make("s", {Value(2, s32)})},
			bytes({1, 3, 1, 's', 1, 's', 0, 3, 32})+s32+bytes({0, 3, 32})+s32+bytes({0})},
		{{make("e", {Value(4, s32)})}, bytes({1, 3, 1, 'e', 1, 'e', 0, 2, 1, 32})+s32+bytes({0, 3, 1, 0})},
		{{make("s", {Value(2, "")})}, bytes({1, 3, 1, 's', 1, 's', 0, 2, 1, 0, 0, 3, 0x7F, 0})},
		{{parent}, bytes({1, 3, 1, 'p', 0, 0, 1, 4, 1, 'c', 0, 0, 3, 0x80, 0x40})+children},
		// Every definition of a tree comes before the tree's first byte.
		{{tree}, bytes({1, 3, 1, 't', 1, 'e', 0, 2, 1, 1, 'e', 0, 1, 4, 1, 'u', 1, 's', 0, 2, 2, 1, 's', 0,
			3, 1, 2, 4, 0x7E, 0, 3, 1, 0})},
		// Integers beyond 8 groups take a ninth.
		{{make("n", {Value(0, "36028797018963968")})}, bytes({1, 3, 1, 'n', 1, 'i', 0, 3,
			0x80, 0xC0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0})},
	};
	for(const auto &c: cases)
	{
		// Each written call starts a new writer, so every case begins with its own __bin; line.
		EXPECT_EQ("__bin;\n"+c.expected, written(c.sts, true));
		// And the reader gives the statements back.
		std::vector<Statement> back = parse_all(written(c.sts, true));
		ASSERT_EQ(c.sts.size(), back.size());
		for(unsigned i=0; i<back.size(); ++i)
			EXPECT_EQ(dump(c.sts[i]), dump(back[i]));
	}
}

TEST(BinaryWriter, Refusals)
{
	const struct
	{
		Value value;
		const char *message;
	} cases[] = {
		{Value(0, "4611686018427387903"), ""},
		{Value(0, "-4611686018427387904"), ""},
		{Value(0, "4611686018427387904"), "Integer too large for binary data"},
		{Value(0, "-9223372036854775808"), "Integer too large for binary data"},
		{Value(0, "99999999999999999999"), "Invalid value"},
		{Value(1, "x"), "Invalid value"},
		{Value(5, "x"), "Invalid argument type"},
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.message, write_failure(make("n", {c.value}), true)) << c.value.text;
}

namespace {

// Statement trees of every argument kind, in forms that lexical conversion
// makes.
class TreeMaker
{
private:
	std::mt19937 rng;

	// pick(n) is uniform over 0..n-1, and n must be at least 1.
	unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n-1)(rng); }

	std::string word()
	{
		static const char first[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
		static const char rest[] = "abcdefghijklmnopqrstuvwxyz_0123456789";
		// sizeof minus 1 leaves out the array's closing zero, so it is never picked.
		std::string w(1, first[pick(sizeof(first)-1)]);
		for(unsigned n=pick(12); n--;)
			w += rest[pick(sizeof(rest)-1)];
		// An enum word true or false would read back as a boolean, so an underscore is added.
		return (w=="true" || w=="false") ? w+"_" : w;
	}

	Value value()
	{
		switch(pick(5))
		{
		case 0:
			// A value in [-2^62, 2^62) shifted right by 0 to 62 bits stays in the binary integer
			// range and gives both short and long encodings.
			return Value(0, lexical_cast(std::uniform_int_distribution<long long>(
				-(1LL<<62), (1LL<<62)-1)(rng)>>pick(63)));
		case 1:
			{
				// A factor in (-1, 1) scaled by 10^-15 up to 10^14, then turned to text through a
				// double.
				float f = std::uniform_real_distribution<float>(-1, 1)(rng)*std::pow(10.0f, int(pick(30))-15);
				return Value(1, lexical_cast(static_cast<double>(f)));
			}
		case 2:
			{
				std::string s;
				// Half the strings are under 8 bytes and the rest up to 47, across the
				// short-string limit. Bytes take all 256 values, so escaping is exercised.
				for(unsigned n=pick(pick(2) ? 8 : 48); n--;)
					s += static_cast<char>(pick(256));
				return Value(2, s);
			}
		case 3:
			return Value(3, pick(2) ? "1" : "0");
		default:
			return Value(4, word());
		}
	}

public:
	explicit TreeMaker(unsigned seed): rng(seed) { }

	// Recursion ends at depth 0, so statement(3) gives up to four levels with at most three
	// children each.
	Statement statement(unsigned depth)
	{
		Statement st(word());
		for(unsigned n=pick(5); n--;)
			st.args.push_back(value());
		if(depth)
			for(unsigned n=pick(4); n--;)
				st.sub.push_back(statement(depth-1));
		return st;
	}
};

// Equal trees: reals by their value, since the text syntax may read "5" as
// an integer and write an exponent with a point.
void expect_same(const Statement &a, const Statement &b)
{
	EXPECT_EQ(a.keyword, b.keyword);
	ASSERT_EQ(a.args.size(), b.args.size()) << a.keyword;
	for(unsigned i=0; i<a.args.size(); ++i)
	{
		if(a.args[i].type==Value::FLOAT)
			EXPECT_EQ(a.args[i].get<float>(), b.args[i].get<float>()) << a.args[i].text << " " << b.args[i].text;
		else
		{
			EXPECT_EQ(a.args[i].type, b.args[i].type);
			EXPECT_EQ(a.args[i].text, b.args[i].text);
		}
	}
	// Sizes are asserted first, so the paired walk never runs past the end of b.
	ASSERT_EQ(a.sub.size(), b.sub.size()) << a.keyword;
	for(auto i=a.sub.begin(), j=b.sub.begin(); i!=a.sub.end(); ++i, ++j)
		expect_same(*i, *j);
}

} // namespace

TEST(Writer, RandomRoundTrip)
{
	// Forty fixed seeds, named in SCOPED_TRACE, let a failing tree be rebuilt exactly.
	for(unsigned seed=1; seed<=40; ++seed)
	{
		TreeMaker maker(seed);
		std::vector<Statement> sts;
		for(unsigned n=0; n<6; ++n)
			sts.push_back(maker.statement(3));
		for(bool binary: {false, true})
		{
			SCOPED_TRACE(std::string(binary ? "binary" : "text")+" seed "+std::to_string(seed));
			std::vector<Statement> back = parse_all(written(sts, binary));
			ASSERT_EQ(sts.size(), back.size());
			for(unsigned i=0; i<sts.size(); ++i)
				expect_same(sts[i], back[i]);
		}
	}
}

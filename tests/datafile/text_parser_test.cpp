/*
 * Drives the data file text parser through parse_all, parse_dump and parse_failure from helpers.h,
 * and checks the statements, argument tags and error messages that come out. Each test feeds in
 * literal input. Dumps write each argument as tag:text, where 0 is an integer, 1 a float, 2 a
 * string, 3 a boolean and 4 an enum. Errors are compared by their whole message, which carries the
 * source name and, for most errors, the line.
 */
#include <gtest/gtest.h>

#include "helpers.h"
#include "kov/datafile/parse_error.h"

using namespace Kov;
using namespace Kov::DataFile;
using namespace DataFileTest;

TEST(TextParser, EveryKindOfArgument)
{
	// Booleans come back as tag 3 with text 1 or 0, not the words, and a bare word such as red
	// becomes an enum.
	std::vector<Statement> sts = parse_all(
		"a 1 -2 +3 0x1f 017 08 1.5 .5 -.5 2. 1.e3 1.5E-2 \"s\" true false red;");
	ASSERT_EQ(1u, sts.size());
	const Statement &st = sts[0];
	EXPECT_EQ("a", st.keyword);
	EXPECT_TRUE(st.valid);
	// With no source given, parse_all names the input f.data, as every expected error message
	// below also shows.
	EXPECT_EQ("f.data", st.source);
	EXPECT_EQ(1u, st.line);

	const struct
	{
		int tag;
		const char *text;
	} expected[] = {
		{0, "1"}, {0, "-2"}, {0, "+3"}, {0, "0x1f"}, {0, "017"}, {0, "08"},
		{1, "1.5"}, {1, ".5"}, {1, "-.5"}, {1, "2."}, {1, "1.e3"}, {1, "1.5E-2"},
		{2, "s"}, {3, "1"}, {3, "0"}, {4, "red"},
	};
	// The ASSERT stops the test before the loop could read past the end of expected when args is
	// longer.
	ASSERT_EQ(sizeof(expected)/sizeof(expected[0]), st.args.size());
	for(unsigned i=0; i<st.args.size(); ++i)
	{
		EXPECT_EQ(expected[i].tag, st.args[i].type) << i;
		EXPECT_EQ(expected[i].text, st.args[i].text) << i;
	}
}

TEST(TextParser, Statements)
{
	// Dumps join top-level statements with " | " and put sub-blocks in braces; an empty dump means
	// no statement came out. For example, "a 0x;" keeps 0x as an integer with no digits, and "true
	// 1;" takes true as a keyword.
	const struct
	{
		const char *input;
		const char *expected;
	} cases[] = {
		{"a{b;c{d;};};", "a {b; c {d}}"},
		{"a 0x;", "a 0:0x"},
		{"true 1;", "true 0:1"},
		// A string ends at its quote whatever follows.
		{"a \"x\"\"y\"z;", "a 2:x 2:y 4:z"},
		// Quoted punctuation stays a string argument.
		{"a \"{\" \"}\" \";\" \"\";", "a 2:{ 2:} 2:; 2:"},
		{"a \"\\t\\\"\\\\\\101\";", "a 2:\t\"\\A"},
		{"a \"\xE9\"; /* \xE9 */ b; // \xE9\n", "a 2:\xE9 | b"},
		// Comments.
		{"/*/ a;", "a"},
		{"//* a; */ b;", "b"},
		{"/* x // y */ a;\n", ""},
		{"/* c *//x\na;", "a"},
		{"a;/**/b;//\nc;", "a | b | c"},
		{"", ""},
		{"  \n\t// c\n/* x */ ", ""},
		// The end of input right after a token that needs no delimiter.
		{"foo", ""},
		{"foo \"x\"", "foo 2:x"},
		{"foo { a; }", "foo {a}"},
		{"foo { a;", "foo {a}"},
		{"foo { a; ", "foo {a; <invalid>}"},
	};
	// Exceptions are turned into text, so that an unexpected throw fails only its own case and the
	// loop goes on.
	for(const auto &c: cases)
	{
		std::string got;
		try
		{
			got = parse_dump(c.input);
		}
		catch(const std::exception &e)
		{
			got = std::string("error: ")+e.what();
		}
		EXPECT_EQ(c.expected, got) << c.input;
	}
}

TEST(TextParser, Errors)
{
	const struct
	{
		const char *input;
		const char *message;
	} cases[] = {
		{"a 1e5;", "f.data:1: Parse error at 'e' (state 7)"},
		{"a 1e+06;", "f.data:1: Parse error at 'e' (state 7)"},
		{"\n\nfoo 1 1e5;", "f.data:3: Parse error at 'e' (state 7)"},
		{"a 018;", "f.data:1: Parse error at '8' (state 9)"},
		{"a - ;", "f.data:1: Parse error at ' ' (state 1)"},
		{"a -x;", "f.data:1: Parse error at 'x' (state 1)"},
		{"a.b;", "f.data:1: Parse error at '.' (state 12)"},
		{"a 1.5e;", "f.data:1: Parse error at ';' (state 2)"},
		{"a 1.5e+;", "f.data:1: Parse error at ';' (state 3)"},
		{"a 0x1g;", "f.data:1: Parse error at 'g' (state 8)"},
		{"a 0a;", "f.data:1: Parse error at 'a' (state 6)"},
		{"a 1.5.;", "f.data:1: Parse error at '.' (state 10)"},
		{"a 1.e5e;", "f.data:1: Parse error at 'e' (state 11)"},
		{"a \xE9;", "f.data:1: Parse error at '\xE9' (state 0)"},
		{"a 1 /x;", "f.data:1: Parse error at '/' (state 0)"},
		// An error at a line feed names the line after it.
		{"a -\n;", "f.data:2: Parse error at '\n' (state 1)"},
		{"foo { a; } b;", "f.data:1: Syntax error at token 'b' (Expected a ';')"},
		{"foo { a; }\n", "f.data:2: Syntax error at token '' (Expected a ';')"},
		{";", "f.data:1: Syntax error at token ';' (expected an identifier)"},
		{"\"kw\" 1;", "f.data:1: Syntax error at token 'kw' (expected an identifier)"},
		{"\"\";", "f.data:1: Syntax error at token '' (expected an identifier)"},
		{"7;", "f.data:1: Syntax error at token '7' (expected an identifier)"},
		{"foo 1 };", "f.data:1: Syntax error"},
		{"foo 5", "f.data: Unexcepted end of input"},
		{"foo 5 ", "f.data: Unexcepted end of input"},
		{"a; // last line", "f.data: Unfinished comment at end of input"},
		{"a; /* open", "f.data: Unfinished comment at end of input"},
		{"a \"\\q\";", "f.data:1: Invalid escape sequence"},
		{"a\n\"\\08\";", "f.data:2: Invalid octal digit"},
	};
	// parse_failure gives the caught message, or an empty string when parsing succeeded, which the
	// nesting test relies on.
	for(const auto &c: cases)
		EXPECT_EQ(c.message, parse_failure(c.input)) << c.input;
}

// Only ParseError is caught, so any other exception escapes and fails the test, and FAIL() covers
// the case where nothing throws.
TEST(TextParser, ErrorCarriesSourceAndLine)
{
	try
	{
		parse_all("a;\nb;\nc 1e5;", "levels/x.level");
		FAIL();
	}
	catch(const ParseError &e)
	{
		EXPECT_EQ("levels/x.level", e.get_source());
		EXPECT_EQ(3u, e.get_line());
	}
}

TEST(TextParser, Lines)
{
	std::vector<Statement> sts = parse_all("a \"x\ny\";\nb {\n\tc;\n};\n/*\n\n*/ d\n;");
	ASSERT_EQ(3u, sts.size());
	EXPECT_EQ(1u, sts[0].line);
	EXPECT_EQ("x\ny", sts[0].args[0].text);
	EXPECT_EQ(3u, sts[1].line);
	EXPECT_EQ(4u, sts[1].sub.front().line);
	EXPECT_EQ(8u, sts[2].line);
}

TEST(TextParser, CarriageReturnsReadLikeLineFeeds)
{
	// Each LF becomes CR LF; the dumps and lines must match, so a CR must neither add a line nor
	// enter a token.
	const std::string lf = "a 1 \"s\";\nb {\n\tc 2.5;\n};\n// note\nd;\n";
	std::string crlf;
	for(char c: lf)
		crlf += (c=='\n' ? std::string("\r\n") : std::string(1, c));

	std::vector<Statement> x = parse_all(lf);
	std::vector<Statement> y = parse_all(crlf);
	ASSERT_EQ(x.size(), y.size());
	for(unsigned i=0; i<x.size(); ++i)
	{
		EXPECT_EQ(dump(x[i]), dump(y[i]));
		EXPECT_EQ(x[i].line, y[i].line);
	}
}

TEST(TextParser, NestingDepthIsLimited)
{
	auto nested = [](unsigned depth) {
		std::string s;
		for(unsigned i=0; i<depth; ++i)
			s += "a{";
		s += "b;";
		for(unsigned i=0; i<depth; ++i)
			s += "};";
		return s;
	};
	// nested(n) opens n blocks. 1000 levels parse with no failure, and 1001 are refused.
	EXPECT_EQ("", parse_failure(nested(1000)));
	EXPECT_EQ("f.data:1: Blocks nested too deeply", parse_failure(nested(1001)));
	EXPECT_EQ("f.data:1: Blocks nested too deeply", parse_failure(nested(100000)));
}

TEST(TextParser, TokensAcrossBlocksOfInput)
{
	// The input is read in blocks of 8192 bytes: every kind of token, and a
	// comment, is cut at every place near a block's end.
	const std::string tail = "a_keyword 12345 -1.5e+10 0x1F \"a string\\n of\nlines\" an_enum /* a\ncomment */ true;\nb;";
	// The prefix is pad+1 bytes. At the lowest pad, all of the tail but its final ';' lies in the
	// first 8192 bytes; at pad 8192, the tail starts wholly past them.
	for(unsigned pad=8192-tail.size(); pad<=8192; ++pad)
	{
		std::string data = "x \""+std::string(pad-4, 'p')+"\";"+tail;
		std::vector<Statement> sts = parse_all(data);
		ASSERT_EQ(3u, sts.size()) << pad;
		EXPECT_EQ("a_keyword 0:12345 1:-1.5e+10 0:0x1F 2:a string\n of\nlines 4:an_enum 3:1", dump(sts[1])) << pad;
		EXPECT_EQ(1u, sts[1].line) << pad;
		EXPECT_EQ(4u, sts[2].line) << pad;
	}
}

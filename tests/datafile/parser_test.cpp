/*
 * Tests Input's one-character lookahead and line counting, then the Parser: switching between text
 * and binary syntax, line numbers kept across binary sections, binary definitions that start again
 * in each section, and a parser that stays failed after an error.
 */
#include <gtest/gtest.h>

#include "helpers.h"
#include "kov/datafile/input.h"
#include "kov/datafile/parse_error.h"

using namespace Kov;
using namespace Kov::DataFile;
using namespace DataFileTest;

TEST(Input, Lookahead)
{
	IO::Memory empty("", 0u);
	Input in(empty);
	EXPECT_TRUE(in.good());
	EXPECT_EQ(-1, in.peek());
	// good turns false only when a peek or read hits the end.
	EXPECT_FALSE(in.good());
	EXPECT_EQ(-1, in.get());

	IO::Memory mem("a\nb", 3u);
	Input in2(mem);
	EXPECT_EQ('a', in2.peek());
	EXPECT_EQ('a', in2.peek());
	EXPECT_EQ('a', in2.get());
	EXPECT_EQ('\n', in2.peek());
	// The line advances when the line feed is consumed, not when it is peeked.
	EXPECT_EQ(1u, in2.get_line());
	EXPECT_EQ('\n', in2.get());
	EXPECT_EQ(2u, in2.get_line());
	char buf[4];
	// read returns the number of bytes it actually got, here 1 of the 4 asked.
	EXPECT_EQ(1u, in2.read(buf, 4));
	EXPECT_EQ('b', buf[0]);
	EXPECT_FALSE(in2.good());
}

TEST(Parser, SwitchesBetweenSyntaxes)
{
	// Text, a binary section whose bytes hold a line feed, text again.
	std::string data = "a 1;\n__bin;\n";
	data += std::string("\x01\x03\x01k\x01s\x00", 7);
	data += std::string("\x03\x03x\ny\x00", 6);
	data += std::string("\x01\x04\x06__text\x00\x00\x04\x00", 13);
	data += "b;\n\nc 2;";

	std::vector<Statement> sts = parse_all(data);
	ASSERT_EQ(4u, sts.size());
	EXPECT_EQ("a 0:1", dump(sts[0]));
	EXPECT_EQ(1u, sts[0].line);
	EXPECT_EQ("k 2:x\ny", dump(sts[1]));
	EXPECT_EQ(0u, sts[1].line);
	// The line feed after "__bin;" and the one inside the string are counted.
	EXPECT_EQ("b", dump(sts[2]));
	EXPECT_EQ(4u, sts[2].line);
	EXPECT_EQ("c 0:2", dump(sts[3]));
	EXPECT_EQ(6u, sts[3].line);
}

TEST(Parser, LinesCountedThroughLongStrings)
{
	// A binary string longer than any read-ahead, with 200 line feeds.
	std::string text(20000, 'x');
	for(unsigned i=99; i<text.size(); i+=100)
		text[i] = '\n';
	std::string data = "__bin;\n";
	data += std::string("\x01\x03\x01k\x01s\x00", 7);
	data += std::string("\x03\x81\x9C\x20", 4)+text+std::string("\x00", 1);
	data += std::string("\x01\x04\x06__text\x00\x00\x04\x00", 13);
	data += "b;";

	std::vector<Statement> sts = parse_all(data);
	ASSERT_EQ(2u, sts.size());
	EXPECT_EQ(text, sts[0].args[0].text);
	EXPECT_EQ("b", sts[1].keyword);
	EXPECT_EQ(202u, sts[1].line);
}

TEST(Parser, SwitchStatementsAreNotHandedOut)
{
	EXPECT_EQ("", parse_dump("__bin;"));
	// Switch statements are never handed out, even with arguments and a block.
	EXPECT_EQ("", parse_dump("__bin 1 \"x\" { y; };"));
	EXPECT_EQ("a", parse_dump("__text; a; __text;"));
}

TEST(Parser, EachBinarySectionStartsAfresh)
{
	std::string define("\x01\x03\x01k\x00\x00", 6);
	std::string use("\x03\x00", 2);
	std::string rebin("\x01\x04\x05__bin\x00\x00\x04\x00", 12);
	EXPECT_EQ("k | k", parse_dump("__bin;"+define+use+rebin+define+use));
	// After a new "__bin", a use without its definition fails.
	EXPECT_EQ("f.data: Unknown statement ID 3", parse_failure("__bin;"+define+use+rebin+use));
}

TEST(Parser, FailedParserStaysFailed)
{
	// 12 is the length of the text.
	IO::Memory mem("a; b 1e5; c;", 12u);
	Parser parser(mem, "f.data");
	EXPECT_EQ("a", parser.parse().keyword);
	EXPECT_THROW(parser.parse(), ParseError);
	EXPECT_FALSE(parser);
	try
	{
		parser.parse();
		FAIL();
	}
	catch(const Exception &e)
	{
		// Once failed, parse throws a plain Exception rather than another ParseError.
		EXPECT_EQ(typeid(Exception), typeid(e));
		EXPECT_STREQ("Parser is not good", e.what());
	}
}

/*
 * Tests the reader for binary data-file sections, using the parse_all, parse_dump, parse_failure
 * and bytes helpers. Each input is a text "__bin;" statement followed by binary data. The data
 * defines keywords by numeric id with an argument signature, then uses them in statements with
 * varint integers, big-endian floats, length-prefixed strings, string references and nested
 * blocks. The tests check decoded values and statement trees, and check that every length, count,
 * reference expansion and nesting depth taken from the file is bounded with a specific error.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#include "helpers.h"
#include "kov/datafile/parse_error.h"
#include "kov/strings/lexical_cast.h"

using namespace Kov;
using namespace Kov::DataFile;
using namespace DataFileTest;

namespace {

// A binary section after the text statement that starts it.
std::string bin(const std::string &data)
{
	// Binary data follows this text statement in the same input.
	return "__bin;\n"+data;
}

// "__kwd" defining id 3 as keyword "k" with the given signature.
std::string define_k(const std::string &sig)
{
	return bytes({1, 3, 1, 'k', static_cast<int>(sig.size())})+sig+bytes({0});
}

// A varint as the writer makes it, groups given.
std::string varint(unsigned long long v, unsigned groups)
{
	// Groups are written most significant first, and all but the last have bit 0x80 set. For
	// example, varint(300, 2) gives 300>>7 = 2, written as 0x82, then 300&0x7F = 44, written as
	// 0x2C. Bits beyond 7*groups are dropped.
	std::string result;
	for(unsigned i=groups; i-->0;)
		result += static_cast<char>(((v>>(7*i))&0x7F)|(i ? 0x80 : 0));
	return result;
}

} // namespace

TEST(BinaryParser, WorkedExample)
{
	std::string data = bin(bytes({1, 3, 5, 't', 'i', 't', 'l', 'e', 1, 's', 0,
		2, 1, 5, 0x49, 0x6E, 0x74, 0x72, 0x6F, 0,
		3, 0x7F, 0}));
	std::vector<Statement> sts = parse_all(data, "levels/a.level");
	ASSERT_EQ(1u, sts.size());
	const Statement &st = sts[0];
	EXPECT_TRUE(st.valid);
	EXPECT_EQ("title", st.keyword);
	ASSERT_EQ(1u, st.args.size());
	EXPECT_EQ(Value::STRING, st.args[0].type);
	EXPECT_EQ("Intro", st.args[0].text);
	EXPECT_EQ(0u, st.line);
	EXPECT_EQ("levels/a.level", st.source);
	EXPECT_EQ("levels/a.level", st.get_location());
	EXPECT_TRUE(st.sub.empty());
}

TEST(BinaryParser, Varints)
{
	// Each case pairs writer bytes with the expected decimal text. Both signs are covered at each
	// group-count boundary, up to the widest nine-group values.
	const struct
	{
		std::string data;
		const char *text;
	} cases[] = {
		{bytes({0x00}), "0"},
		{bytes({0x01}), "1"},
		{bytes({0x3F}), "63"},
		{bytes({0x80, 0x40}), "64"},
		{bytes({0x80, 0x7F}), "127"},
		{bytes({0x81, 0x00}), "128"},
		{bytes({0x82, 0x2C}), "300"},
		{bytes({0xBF, 0x7F}), "8191"},
		{bytes({0x80, 0xC0, 0x00}), "8192"},
		{bytes({0x7F}), "-1"},
		{bytes({0x40}), "-64"},
		{bytes({0xFF, 0x3F}), "-65"},
		{bytes({0xC0, 0x00}), "-8192"},
		{bytes({0x87, 0xFF, 0xFF, 0xFF, 0x7F}), "2147483647"},
		{bytes({0x8F, 0xFF, 0xFF, 0xFF, 0x7F}), "4294967295"},
		{varint(0x3FFFFFFFFFFFFFFFULL, 9), "4611686018427387903"},
		{varint(0x4000000000000000ULL, 9), "-4611686018427387904"},
		{varint(36028797018963967ULL, 8), "36028797018963967"},
	};
	for(const auto &c: cases)
	{
		// One statement of keyword id 3 whose only argument is the case's bytes.
		std::vector<Statement> sts = parse_all(bin(define_k("i")+bytes({3})+c.data+bytes({0})));
		ASSERT_EQ(1u, sts.size());
		ASSERT_EQ(1u, sts[0].args.size());
		EXPECT_EQ(Value::INTEGER, sts[0].args[0].type);
		EXPECT_EQ(c.text, sts[0].args[0].text);
	}
}

TEST(BinaryParser, NumbersReadAsLexicalConversionWritesThem)
{
	// Midpoints of six digits, powers of ten, the edges of the notations and
	// of the range, and a spread of bit patterns.
	std::vector<float> floats = {1.0f, 0.5f, -2.5f, 1.2345678f, 1e6f, 123456.7f, 1e-5f, 0.0f, -0.0f, 3.4e38f, 1e-40f,
		100000.5f, 100001.5f, 123456.5f, 1234565.0f, 1234575.0f, 999999.5f, 999999.4f, 9999995.0f, 9.9999997e-5f, 0.0001f, 0.00012345675f,
		1e27f, 9.99999e26f, 1e-17f, 9.9999e-18f, FLT_MIN, FLT_MAX, -FLT_MAX, 16777216.0f, 0.1f, 0.3f, -1e-5f};
	// A fixed seed makes the random part of the float list repeat on every run.
	std::mt19937 rng(7);
	while(floats.size()<20000)
	{
		std::uint32_t bits = rng();
		float f;
		std::memcpy(&f, &bits, 4);
		// Random bit patterns that are infinite or NaN are skipped; only finite values are
		// written.
		if(std::isfinite(f))
			floats.push_back(f);
	}

	// A single statement with one float argument per value. The count is a three-group varint,
	// which holds up to 2097151, enough for 20000.
	std::string data = bytes({1, 3, 1, 'k'})+varint(floats.size(), 3)+std::string(floats.size(), 'f')+bytes({0, 3});
	for(float f: floats)
	{
		std::uint32_t bits;
		std::memcpy(&bits, &f, 4);
		// Writes each float's bits most significant byte first.
		data += bytes({int(bits>>24), int(bits>>16&0xFF), int(bits>>8&0xFF), int(bits&0xFF)});
	}
	std::vector<Statement> sts = parse_all(bin(data+bytes({0})));
	ASSERT_EQ(1u, sts.size());
	ASSERT_EQ(floats.size(), sts[0].args.size());
	for(unsigned i=0; i<floats.size(); ++i)
	{
		EXPECT_EQ(Value::FLOAT, sts[0].args[i].type);
		// The text must equal what lexical_cast produces for the value widened to double.
		EXPECT_EQ(lexical_cast(static_cast<double>(floats[i])), sts[0].args[i].text) << floats[i];
	}
	EXPECT_EQ("1.23457", parse_all(bin(define_k("f")+bytes({3, 0x3F, 0x9E, 0x06, 0x51, 0})))[0].args[0].text);
	EXPECT_EQ("-2.5", parse_all(bin(define_k("f")+bytes({3, 0xC0, 0x20, 0, 0, 0})))[0].args[0].text);
}

TEST(BinaryParser, Statements)
{
	// Any exception becomes "error: ..." text, so a failing case shows its message instead of
	// stopping the loop.
	const struct
	{
		std::string data;
		const char *expected;
	} cases[] = {
		// Line feeds before the first statement are skipped, and only those.
		{"\n\n\n"+define_k("")+bytes({3, 0}), "k"},
		{define_k("sx")+bytes({3, 0, 0}), "k 2:"},
		{define_k("bb")+bytes({3, 2, 0, 0}), "k 3:1 3:0"},
		{define_k("e")+bytes({2, 1, 3, 'r', 'e', 'd', 0, 3, 1, 0}), "k 4:red"},
		// A definition of id 1 replaces the definition statement itself.
		{bytes({1, 1, 1, 'x', 0, 0, 1, 0}), "x"},
		// A definition between sub-statements is not counted.
		{define_k("")+bytes({3, 2, 3, 0, 2, 1, 1, 'z', 0, 3, 0}), "k {k; k}"},
		// "__text" inside a block is an ordinary sub-statement.
		{define_k("")+bytes({1, 4, 6})+"__text"+bytes({0, 0, 3, 1, 4, 0}), "k {__text}"},
		// The end of input after a complete statement ends the section.
		{define_k("i")+bytes({3, 5, 0}), "k 0:5"},
		{define_k("i")+bytes({3, 5, 0, 0x83}), "k 0:5"},
	};
	for(const auto &c: cases)
	{
		std::string got;
		try
		{
			got = parse_dump(bin(c.data));
		}
		catch(const std::exception &e)
		{
			got = std::string("error: ")+e.what();
		}
		EXPECT_EQ(c.expected, got);
	}
}

TEST(BinaryParser, Errors)
{
	std::string big_string(4096, 'x');
	// A 4096-byte string is defined once and then named again by a thousand statements, so the
	// expanded data would be far larger than the input.
	std::string many_refs = define_k("s")+bytes({2, 1})+varint(4096, 2)+big_string+bytes({0, 3, 0x7F})+
		varint(1000, 2);
	for(unsigned i=0; i<1000; ++i)
		many_refs += bytes({3, 0x7F, 0});

	const struct
	{
		std::string data;
		const char *message;
	} cases[] = {
		{bytes({'\r'}), "f.data: Unknown statement ID 13"},
		{bytes({0x40}), "f.data: Unknown statement ID 4294967232"},
		{define_k("s")+bytes({3, 0x7B, 0}), "Unknown string (5)"},
		{define_k("e")+bytes({3, 0x05, 0}), "Unknown string (5)"},
		{bytes({1, 3, 5, 0}), "f.data: Unexcepted end of input"},
		{bytes({1, 5, 5, '_', '_', 'k', 'w', 'd', 2, 'i', 'i', 0, 5, 1, 2, 0}),
			"f.data: Keyword definition must have three arguments"},
		{bytes({1, 5, 5, '_', '_', 's', 't', 'r', 1, 'i', 0, 5, 1, 0}),
			"f.data: String definition must have two arguments"},
		{bytes({1, 5, 5, '_', '_', 'k', 'w', 'd', 3, 'i', 'i', 's', 0, 5, 1, 2, 1, 's', 0}), "Type mismatch"},
		{bytes({1, 5, 5, '_', '_', 's', 't', 'r', 2, 'i', 'e', 0, 2, 1, 1, 'a', 0, 5, 2, 1, 0}), "Type mismatch"},
		{bytes({1, 0x7F, 1, 'a', 0, 0}), "Invalid value"},
		// Lengths, counts and varints from the file are checked.
		{define_k("i")+bytes({3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0}),
			"f.data: Integer of more than 9 groups"},
		{define_k("s")+bytes({3, 0x87, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), "f.data: Unexcepted end of input"},
		{define_k("s")+bytes({3, 0x05, 'a', 'b'}), "f.data: Unexcepted end of input"},
		{define_k("s")+bytes({3, 0x88, 0x80, 0x80, 0x80, 0x00, 0}), "f.data: Invalid string length"},
		{define_k("")+bytes({3, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 3, 0}), "f.data: Unexcepted end of input"},
		{define_k("f")+bytes({3, 0x3F, 0x80}), "f.data: Unexcepted end of input"},
		{define_k("b")+bytes({3}), "f.data: Unexcepted end of input"},
		{define_k("i")+bytes({3, 0x80}), "f.data: Unexcepted end of input"},
		{define_k("")+bytes({3}), "f.data: Unexcepted end of input"},
		// References may not multiply the data without bound.
		{many_refs, "f.data: String references expand too far"},
	};
	// parse_failure gives the error message, or an empty string when parsing succeeds.
	for(const auto &c: cases)
		EXPECT_EQ(c.message, parse_failure(bin(c.data)));
}

TEST(BinaryParser, ErrorCarriesSourceAndNoLine)
{
	try
	{
		parse_all(bin(bytes({9})), "levels/b.level");
		FAIL();
	}
	catch(const ParseError &e)
	{
		EXPECT_EQ("levels/b.level", e.get_source());
		EXPECT_EQ(0u, e.get_line());
	}
}

TEST(BinaryParser, NestingDepthIsLimited)
{
	// Builds depth nested blocks of keyword k, with an empty innermost statement.
	auto nested = [](unsigned depth) {
		std::string s = define_k("");
		for(unsigned i=0; i<depth; ++i)
			s += bytes({3, 1});
		s += bytes({3, 0});
		return bin(s);
	};
	// 1000 levels parse with no failure while 1001 fail, which pins the limit exactly. 200000
	// shows that input far past the limit gets the same error.
	EXPECT_EQ("", parse_failure(nested(1000)));
	EXPECT_EQ("f.data: Blocks nested too deeply", parse_failure(nested(1001)));
	EXPECT_EQ("f.data: Blocks nested too deeply", parse_failure(nested(200000)));
}

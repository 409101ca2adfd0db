/*
 * Checks Regex, which compiles a pattern into byte code listed by dump(), and RegMatch, which
 * exposes the spans of the groups in a match. The helper body() reduces a dump to one line of
 * instruction texts. The helper spans() reduces a match to begin-end strings. With these, the
 * tables compare compiled code, group spans and compile errors compactly. The tests cover the
 * listing layout, the jumps that repetitions and alternatives compile to, size and count limits,
 * which of several matches wins, termination on repetitions that match empty, and the scanning of
 * match_consecutive.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "kov/core/exception.h"
#include "kov/strings/regex.h"
#include "tests/error_text.h"

using namespace Kov;

namespace {

// The instruction texts of a dump without the group 0 wrapper, joined by "; ".
std::string body(const std::string &pattern)
{
	// Every dump line has a 15-column prefix of offset and code bytes; the instruction text starts
	// at column 15.
	std::istringstream lines(Regex(pattern).dump());
	std::vector<std::string> texts;
	std::string line;
	// A line whose first 15 columns are blank continues the previous instruction, so its text
	// replaces the byte dump pushed just before it.
	while(std::getline(lines, line))
	{
		// A long instruction has its text on a line of its own.
		if(line.compare(0, 15, std::string(15, ' '))==0)
			texts.back() = line.substr(15);
		else
			texts.push_back(line.substr(15));
	}
	std::string result;
	// Skips the first and last texts, which are the GROUP_BEGIN 0 and GROUP_END 0 around every
	// pattern. An empty pattern therefore gives an empty body.
	for(std::size_t i=1; i+1<texts.size(); ++i)
		result += (i>1 ? "; " : "")+texts[i];
	return result;
}

// Each group as "begin-end", or "-" when it took no part; empty for no match.
std::vector<std::string> spans(const RegMatch &m)
{
	std::vector<std::string> result;
	// A failed match gives no entries at all, which keeps it apart from a match whose groups are
	// all listed.
	if(!m)
		return result;
	// Walks group indexes until group() throws, which is how the number of groups is found.
	for(unsigned i=0; ; ++i)
	{
		const RegMatch::Group *g;
		try
		{
			g = &m.group(i);
		}
		catch(const InvalidParameterValue &)
		{
			break;
		}
		// A group that took no part must report zero begin, end and length and an empty string. A
		// group that matched must have a length equal to end minus begin.
		if(!g->match)
		{
			EXPECT_EQ(0u, g->begin+g->end+g->length);
			EXPECT_EQ("", g->str);
			result.push_back("-");
		}
		else
		{
			EXPECT_EQ(g->end-g->begin, g->length);
			result.push_back(std::to_string(g->begin)+"-"+std::to_string(g->end));
		}
	}
	return result;
}

// Gives the message of the InvalidParameterValue thrown by compiling, or error_text's "(no
// exception)" for a valid pattern.
std::string compile_error(const std::string &pattern)
{
	return error_text<InvalidParameterValue>([&] { Regex re(pattern); });
}

} // namespace

TEST(Regex, ResolutionPatternListing)
{
	// Operands are stored low byte first, so FA FF is -6. A jump target is the end of the jump
	// plus its offset: the ND_JUMP at 9 ends at 12 and returns to 6, repeating the digit range to
	// make +.
	Regex re("([0-9]+)x([0-9]+)");
	EXPECT_EQ(
		"  0: 03 00 00  GROUP_BEGIN 0\n"
		"  3: 03 01 00  GROUP_BEGIN 1\n"
		"  6: 09 30 39  MATCH_RANGE 48-57\n"
		"  9: 02 FA FF  ND_JUMP -6 (6)\n"
		" 12: 04 01 00  GROUP_END 1\n"
		" 15: 08 78     MATCH_CHAR 'x'\n"
		" 17: 03 02 00  GROUP_BEGIN 2\n"
		" 20: 09 30 39  MATCH_RANGE 48-57\n"
		" 23: 02 FA FF  ND_JUMP -6 (20)\n"
		" 26: 04 02 00  GROUP_END 2\n"
		" 29: 04 00 00  GROUP_END 0\n",
		re.dump());

	// Group 0 is the whole match, followed by one group per parenthesis in opening order. Index 3
	// is past the last group and throws.
	RegMatch m = re.match("1024x768");
	ASSERT_TRUE(m);
	EXPECT_EQ("1024x768", m.group(0).str);
	EXPECT_EQ("1024", m.group(1).str);
	EXPECT_EQ("768", m.group(2).str);
	EXPECT_THROW(m.group(3), InvalidParameterValue);

	// A failed match throws the range message even for group 1.
	RegMatch none = re.match("abc");
	EXPECT_FALSE(none);
	EXPECT_EQ("Group index out of range", error_text<InvalidParameterValue>([&] { none.group(1); }));
}

TEST(Regex, ListingLayout)
{
	// MATCH_MASK carries 32 bytes, one bit per byte value. Only byte 12 is 06, setting bits 1 and
	// 2, which stand for 'a' (97 = 12*8+1) and 'b' (98). The instruction thus spans 3 to 36.
	std::string mask_bytes;
	std::string mask_text;
	for(int i=0; i<32; ++i)
	{
		mask_bytes += (i==12 ? " 06" : " 00");
		mask_text += (i==12 ? " 06" : " 00");
	}
	EXPECT_EQ(
		"  0: 03 00 00  GROUP_BEGIN 0\n"
		"  3: 0A"+mask_bytes+"\n"
		"               MATCH_MASK"+mask_text+"\n"
		" 36: 04 00 00  GROUP_END 0\n",
		Regex("[ab]").dump());
	EXPECT_EQ("  0: 03 00 00  GROUP_BEGIN 0\n  3: 04 00 00  GROUP_END 0\n", Regex("").dump());

	// Offsets past three digits widen the column rather than losing digits.
	std::string tail =
		"997: 08 61     MATCH_CHAR 'a'\n"
		"999: 03 01 00  GROUP_BEGIN 1\n"
		"1002: 08 62     MATCH_CHAR 'b'\n"
		"1004: 04 01 00  GROUP_END 1\n"
		"1007: 02 F5 FF  ND_JUMP -11 (999)\n"
		"1010: 04 00 00  GROUP_END 0\n";
	// a{498} lays down 498 two-byte MATCH_CHAR instructions from 3 to 999, so the tail crosses
	// into four-digit offsets. The final + jumps -11 from its end at 1010 back to 999.
	std::string listing = Regex("a{498}(b)+").dump();
	ASSERT_GE(listing.size(), tail.size());
	EXPECT_EQ(tail, listing.substr(listing.size()-tail.size()));
}

TEST(Regex, CompiledCode)
{
	// A star is a forward ND_JUMP past the body plus a backward ND_JUMP to it. In a*, the first
	// jump ends at 6 and +5 lands at 11. A plus is the body followed by a backward jump. A bounded
	// repeat copies the body, and each optional copy gets a forward jump to a common end.
	// Alternatives branch with ND_JUMP and rejoin with JUMP.
	static const struct { const char *pattern; const char *code; } cases[] = {
		{ "", "" },
		{ "a{0}", "" },
		{ "a*", "ND_JUMP +5 (11); MATCH_CHAR 'a'; ND_JUMP -5 (6)" },
		{ "a{,}", "ND_JUMP +5 (11); MATCH_CHAR 'a'; ND_JUMP -5 (6)" },
		{ "a+", "MATCH_CHAR 'a'; ND_JUMP -5 (3)" },
		{ "a?", "ND_JUMP +2 (8); MATCH_CHAR 'a'" },
		{ "a{2,4}", "MATCH_CHAR 'a'; MATCH_CHAR 'a'; ND_JUMP +7 (17); MATCH_CHAR 'a'; ND_JUMP +2 (17); MATCH_CHAR 'a'" },
		{ "a{2}", "MATCH_CHAR 'a'; MATCH_CHAR 'a'" },
		{ "a{}", "" },
		{ "(a)*", "ND_JUMP +11 (17); GROUP_BEGIN 1; MATCH_CHAR 'a'; GROUP_END 1; ND_JUMP -11 (6)" },
		{ "a|b|c", "ND_JUMP +8 (14); ND_JUMP +10 (19); MATCH_CHAR 'a'; JUMP +7 (21); MATCH_CHAR 'b'; JUMP +2 (21); "
			"MATCH_CHAR 'c'" },
		{ "a|", "ND_JUMP +5 (11); MATCH_CHAR 'a'; JUMP +0 (11)" },
		{ "(a|bc)", "GROUP_BEGIN 1; ND_JUMP +5 (14); MATCH_CHAR 'a'; JUMP +4 (18); MATCH_CHAR 'b'; MATCH_CHAR 'c'; "
			"GROUP_END 1" },
		{ "[x]", "MATCH_CHAR 'x'" },
		{ "[a-z]", "MATCH_RANGE 97-122" },
		{ "[^a]", "NEGATE; MATCH_CHAR 'a'" },
		{ "[a-c-e]", "MATCH_RANGE 97-101" },
		{ "[x-a]", "MATCH_RANGE 120-97" },
		{ "\\n\\.\\\\", "MATCH_CHAR 'n'; MATCH_CHAR '.'; MATCH_CHAR '\\'" },
		{ ".^$", "MATCH_ANY; MATCH_BEGIN; MATCH_END" },
		{ "]-,", "MATCH_CHAR ']'; MATCH_CHAR '-'; MATCH_CHAR ','" },
		{ "\xE9[\xE9]\t", "MATCH_CHAR 233; MATCH_CHAR 233; MATCH_CHAR 9" },
		{ " ~\x7F", "MATCH_CHAR ' '; MATCH_CHAR '~'; MATCH_CHAR 127" },
		{ "(a)(b(c))", "GROUP_BEGIN 1; MATCH_CHAR 'a'; GROUP_END 1; GROUP_BEGIN 2; MATCH_CHAR 'b'; GROUP_BEGIN 3; "
			"MATCH_CHAR 'c'; GROUP_END 3; GROUP_END 2" },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.code, body(c.pattern)) << c.pattern;
	// A class that mixes a range with a single byte compiles to one MATCH_MASK, unlike a bare
	// range.
	EXPECT_EQ(0u, body("[a-z0]").find("MATCH_MASK"));
}

TEST(Regex, CompileErrors)
{
	// Each pattern is refused at construction with the message shown. Bounds above 65535 are
	// refused. A repeat whose optional copies need a jump farther than a signed two-byte offset
	// reaches is refused too: .{0,10000} fails while .{0,8000} still fits.
	static const struct { const char *pattern; const char *message; } cases[] = {
		{ "(a|b", "Unmatched (" },
		{ "((a)", "Unmatched (" },
		{ "(\\", "Unmatched (" },
		{ "a)", "Unexpected )" },
		{ ")", "Unexpected )" },
		{ "*)", "Unexpected )" },
		{ "[", "Unmatched '['" },
		{ "[^]", "Unmatched '['" },
		{ "[]", "Unmatched '['" },
		{ "[(a)", "Unmatched '['" },
		{ "*a", "Invalid atom" },
		{ "a**", "Invalid atom" },
		{ "a*?", "Invalid atom" },
		{ "a{2}+", "Invalid atom" },
		{ "}", "Invalid atom" },
		{ "a|*", "Invalid atom" },
		{ "(+)", "Invalid atom" },
		{ "a{3,2}", "Invalid bound" },
		{ "a{2", "Invalid bound" },
		{ "a{x}", "Invalid bound" },
		{ "a{1,x}", "Invalid bound" },
		{ "a{1|2}", "Invalid bound" },
		{ "a\\", "Stray backslash" },
		{ "(a)\\", "Stray backslash" },
		// Numbers that do not fit the code are refused rather than wrapped.
		{ "a{65536}", "Bound out of range" },
		{ "a{1,4294967297}", "Bound out of range" },
		{ ".{0,10000}", "Jump offset out of range" },
		{ "(.{0,8000}){0,2}", "Jump offset out of range" },
		{ "((a{999}){999}){999}", "Pattern too large" },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.message, compile_error(c.pattern)) << c.pattern;

	// These look close to errors but compile. A ] first in a class is literal, and so is a - at
	// either end. A backslash inside a class is an ordinary byte. Empty alternatives and empty
	// groups are allowed.
	static const char *const valid[] = {
		"a|(b|c)", "(x(a|b)|c)", "[]a]", "[a-]", "[-a]", "[a\\]", "a{65535}", ".{0,8000}", "|", "()", "(|)",
	};
	for(const char *p: valid)
		EXPECT_EQ("(no exception)", compile_error(p)) << p;
}

TEST(Regex, GroupCountLimit)
{
	std::string groups;
	// 65535 empty groups compile, so the last is numbered 65535, the largest two-byte operand. One
	// more group is refused.
	for(int i=0; i<65535; ++i)
		groups += "()";
	EXPECT_EQ("(no exception)", compile_error(groups));
	EXPECT_EQ("Too many groups", compile_error(groups+"()"));
}

TEST(Regex, Match)
{
	typedef std::vector<std::string> S;
	static const struct { const char *pattern; std::string subject; S groups; } cases[] = {
		{ "", "", S{} },
		{ "^$", "", S{} },
		{ ".*", "", S{} },
		{ "$", "abc", S{} },
		{ "", "abc", S{ "0-0" } },
		{ "a$", "ba", S{ "1-2" } },
		{ "^a", "ab", S{ "0-1" } },
		{ "^a", "ba", S{} },
		{ "x*", "yx", S{ "0-0" } },
		{ "a|ab", "abc", S{ "0-2" } },
		{ "ab|a", "abc", S{ "0-2" } },
		{ "b+", "abbbc", S{ "1-4" } },
		{ "\\.data$", "levels.data", S{ "6-11" } },
		{ "\\.data$", "levels.data.bak", S{} },
		{ "(a)|b", "b", S{ "0-1", "-" } },
		{ "(a)*", "aaa", S{ "0-3", "0-1" } },
		{ "(a)(b(c))", "abc", S{ "0-3", "0-1", "1-3", "2-3" } },
		{ "a|(b|c)", "c", S{ "0-1", "0-1" } },
		{ "(x(a|b)|c)", "xb", S{ "0-2", "0-2", "1-2" } },
		// Longest overall first, then the first group that differs.
		{ "(a|ab)(c|bcd)", "abcd", S{ "0-4", "0-1", "1-4" } },
		{ "(a*)(a*)", "aa", S{ "0-2", "0-2", "2-2" } },
		{ "(a|b)*c", "xabc", S{ "1-4", "1-2" } },
		{ "\xE9", "x\xE9", S{ "1-2" } },
		{ "[\xE9]", "x\xE9", S{ "1-2" } },
		{ "[\x80-\xFF]", "a\xFE", S{ "1-2" } },
		{ "a[^b]", "a", S{} },
		{ "a[^b]", "ab", S{} },
		{ "a[^b]", "ac", S{ "0-2" } },
		{ ".", std::string(1, '\0'), S{ "0-1" } },
		{ "a.b", "a\nb", S{ "0-3" } },
		{ "[]a]", "]", S{ "0-1" } },
		{ "[]a]", "a", S{ "0-1" } },
		{ "[a-]", "-", S{ "0-1" } },
		{ "[-a]", "-", S{ "0-1" } },
		{ "[a\\]]", "\\]", S{ "0-2" } },
		{ "[x-a]", "x", S{} },
		{ "[a-z0]", "0", S{ "0-1" } },
		{ "[^a-z0]", "a0-", S{ "2-3" } },
		{ "a{2,3}", "aaaa", S{ "0-3" } },
		{ "a{2,3}", "a", S{} },
		{ "(a{2})+", "aaaaa", S{ "0-4", "0-2" } },
		{ "([0-9]+)x([0-9]+)", "800x600x1", S{ "0-7", "0-3", "4-7" } },
	};
	// Leftmost wins over longer, so x* on yx matches empty at 0. Among matches at one start, the
	// longest wins. A repeated group reports its first pass, as (a)* on aaa gives 0-1. A dot
	// matches NUL and newline, and bytes above 127 match as themselves.
	for(const auto &c: cases)
		EXPECT_EQ(c.groups, spans(Regex(c.pattern).match(c.subject))) << c.pattern << " on " << c.subject;
}

// Every case must finish. Bodies such as ()* or (a*)* can repeat without consuming anything, and
// (a|a)* over 64 bytes offers two equal paths at every step.
TEST(Regex, EmptyRepetitionsTerminate)
{
	typedef std::vector<std::string> S;
	static const struct { const char *pattern; const char *subject; S groups; } cases[] = {
		{ "()*", "ab", S{ "0-0", "0-0" } },
		{ "(a*)*", "aab", S{ "0-2", "0-2" } },
		{ "(a*)+b", "aab", S{ "0-3", "0-2" } },
		{ "^*a", "a", S{ "0-1" } },
		{ "$+", "a", S{} },
		{ "(^)*x", "x", S{ "0-1", "0-0" } },
		{ "(|a)+", "aa", S{ "0-2", "0-1" } },
		{ "((a?)*)*b", "aaab", S{ "0-4", "0-3", "0-1" } },
		{ "(a|a)*", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", S{ "0-64", "0-1" } },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.groups, spans(Regex(c.pattern).match(c.subject))) << c.pattern << " on " << c.subject;
}

TEST(Regex, MatchConsecutive)
{
	static const struct { const char *pattern; const char *subject; std::vector<std::string> matches; } cases[] = {
		{ "[a-z]", "ab1", { "a", "b" } },
		{ "[a-z]", "1ab", { } },
		{ "[a-z]+,?", "ab,cd,", { "ab,", "cd," } },
		{ "a", "", { } },
		// An empty match is kept, and the scan moves on by one byte.
		{ "x*", "ab", { "", "" } },
		{ "[a-z]*", "ab1cd", { "ab", "", "cd" } },
	};
	// Matches must follow one another with no gap from the start. A byte where no match can begin
	// ends the list, so 1ab gives none. After an empty match the scan skips one byte, so ab1cd
	// yields ab, an empty match at 2, then cd.
	for(const auto &c: cases)
	{
		std::vector<std::string> found;
		for(const RegMatch &m: Regex(c.pattern).match_consecutive(c.subject))
			found.push_back(m.group(0).str);
		EXPECT_EQ(c.matches, found) << c.pattern << " on " << c.subject;
	}

	// The later match keeps offsets in the whole subject, 3 to 5, not offsets in the remainder.
	std::list<RegMatch> parts = Regex("[a-z]+,?").match_consecutive("ab,cd");
	ASSERT_EQ(2u, parts.size());
	EXPECT_EQ(3u, parts.back().group(0).begin);
	EXPECT_EQ(5u, parts.back().group(0).end);
}

TEST(Regex, CopiesAreIndependent)
{
	// After a is reassigned, b still matches as a+, so a copy keeps its own compiled pattern.
	Regex a("a+");
	Regex b = a;
	a = Regex("b");
	EXPECT_EQ("0-2", spans(b.match("aab"))[0]);
	EXPECT_EQ("2-3", spans(a.match("aab"))[0]);
}

/*
 * Checks the string helpers: case-insensitive comparison, stripping and case mapping, C-style
 * escaping and unescaping, and four splitters that differ in how they treat separators and empty
 * pieces. Cases are tables of inputs and expected results. Error messages are read with error_text
 * from the InvalidParameterValue that is thrown.
 */
#include <gtest/gtest.h>

#include "kov/core/exception.h"
#include "kov/strings/utils.h"
#include "tests/error_text.h"

using namespace Kov;

typedef std::vector<std::string> Strings;

TEST(StringUtils, Strcasecmp)
{
	// The result is the difference of the first differing bytes once ASCII letters are folded to
	// lower case. For ab against abc, that is 0 minus 'c', giving -99. [ against a gives 91-97.
	// Bytes above 127 are not folded, so A9 against 89 gives 32.
	static const struct
	{
		const char *a;
		const char *b;
		int result;
	} cases[] = {
		{ "Data", "dATA", 0 },
		{ "abc", "abd", -1 },
		{ "ab", "abc", -99 },
		{ "abc", "ab", 99 },
		{ "", "", 0 },
		{ "", "x", -120 },
		{ "x", "", 120 },
		{ "", "X", -88 },
		{ "\xC3\xA9", "\xC3\x89", 32 },
		{ "[", "a", '['-'a' },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.result, Kov::strcasecmp(c.a, c.b)) << c.a << " / " << c.b;
	// Lengths come from the std::string, so bytes after an embedded NUL are still compared.
	EXPECT_EQ(0, Kov::strcasecmp(std::string("a\0B", 3), std::string("A\0b", 3)));
	EXPECT_NE(0, Kov::strcasecmp(std::string("a\0B", 3), std::string("a\0c", 3)));
}

TEST(StringUtils, StripAndCase)
{
	// Only space, tab, CR and LF are stripped. \v, \f and the byte A0 are kept.
	EXPECT_EQ("", strip(" \t\r\n"));
	EXPECT_EQ("", strip(""));
	EXPECT_EQ("a b", strip("\n a b\t "));
	EXPECT_EQ("\va\f", strip("\va\f"));
	EXPECT_EQ("\xA0x\xA0", strip(" \xA0x\xA0 "));

	// Only ASCII letters change; the bytes of the UTF-8 é pass through as they are.
	EXPECT_EQ("ABC-\xC3\xA9Z", Kov::toupper("abC-\xC3\xA9z"));
	EXPECT_EQ("abc-\xC3\x89z", Kov::tolower("ABc-\xC3\x89Z"));
	EXPECT_EQ(std::string("a\0b", 3), Kov::tolower(std::string("A\0B", 3)));
}

TEST(StringUtils, Escape)
{
	// The flag decides whether bytes above 127 become three-digit octal escapes. 7F stays raw
	// either way. Control bytes without a letter escape are written in octal, and NUL becomes
	// \000.
	EXPECT_EQ("\\001\x7F\xC3\xA9", c_escape("\x01\x7F\xC3\xA9", false));
	EXPECT_EQ("\\001\x7F\\303\\251", c_escape("\x01\x7F\xC3\xA9", true));
	EXPECT_EQ("\\n\\t\\r\\b\\v\\a\\f\\\"\\'\\\\?", c_escape("\n\t\r\b\v\a\f\"'\\?", false));
	EXPECT_EQ("\\000\\033", c_escape(std::string("\0\x1B", 2), false));
}

TEST(StringUtils, EscapeRoundTripsEveryByte)
{
	// Every byte must survive escaping and unescaping alone, followed by a digit, and with all 256
	// bytes in one string, under both flag values.
	for(bool escape_8bit: { false, true })
	{
		std::string all;
		for(int i=0; i<256; ++i)
		{
			std::string one(1, static_cast<char>(i));
			EXPECT_EQ(one, c_unescape(c_escape(one, escape_8bit))) << i;
			all += one;
			// Followed by digits, which must not join the escape.
			EXPECT_EQ(one+"7", c_unescape(c_escape(one+"7", escape_8bit))) << i;
		}
		EXPECT_EQ(all, c_unescape(c_escape(all, escape_8bit)));
	}
}

TEST(StringUtils, Unescape)
{
	// Octal escapes end at \377, and hex digits may be either case. \400, \?, \e and an upper-case
	// \X are refused, as is a backslash that ends the string.
	EXPECT_EQ("ABJ\n", c_unescape("\\101\\x42\\x4a\\n"));
	EXPECT_EQ("", c_unescape("\\0"));
	EXPECT_EQ("a", c_unescape("a\\x4"));
	EXPECT_EQ("\xFF", c_unescape("\\377"));
	EXPECT_EQ("\xAB", c_unescape("\\xAb"));
	EXPECT_EQ("\"'\\", c_unescape("\\\"\\'\\\\"));

	static const struct
	{
		const char *input;
		const char *error;
	} errors[] = {
		{ "\\08", "Invalid octal digit" },
		{ "\\400", "Invalid escape sequence" },
		{ "\\xg0", "Invalid hexadecimal digit" },
		{ "\\x0g", "Invalid hexadecimal digit" },
		{ "\\e", "Invalid escape sequence" },
		{ "\\?", "Invalid escape sequence" },
		{ "\\X41", "Invalid escape sequence" },
		{ "abc\\", "Stray backslash at end of string" },
	};
	for(const auto &e: errors)
		EXPECT_EQ(e.error, error_text<InvalidParameterValue>([&]{ c_unescape(e.input); })) << e.input;
}

TEST(StringUtils, Split)
{
	// split collapses runs of separators and drops empty pieces, including those at either end.
	// max_split caps the number of cuts and leaves the rest whole: 0 gives one piece once leading
	// separators are skipped. An empty separator set leaves the input uncut.
	static const struct
	{
		const char *input;
		const char *seps;
		int max_split;
		Strings result;
	} cases[] = {
		{ "  a  b ", " ", -1, { "a", "b" } },
		{ "a,,b,c", ",", 1, { "a", "b,c" } },
		{ ",a,b", ",", 0, { "a,b" } },
		{ ",,,", ",", -1, { } },
		{ "", ",", -1, { } },
		{ "a b\tc\nd", " \t\r\n", -1, { "a", "b", "c", "d" } },
		{ "2.1.0", ".", -1, { "2", "1", "0" } },
		{ "a,b,", ",", 2, { "a", "b" } },
		{ "a,b,c", ",", 5, { "a", "b", "c" } },
		{ "abc", "", -1, { "abc" } },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.result, split(c.input, c.seps, c.max_split)) << c.input;
	EXPECT_EQ(Strings({ "a", "b" }), split("a,b", ','));
}

TEST(StringUtils, SplitFields)
{
	// split_fields cuts at each non-overlapping match of the whole separator, taken left to right,
	// and keeps empty fields. Empty input gives no fields. a:::b gives a and :b. An empty
	// separator throws.
	static const struct
	{
		const char *input;
		const char *sep;
		int max_split;
		Strings result;
	} cases[] = {
		{ ",a,,b,", ",", -1, { "", "a", "", "b", "" } },
		{ "", ",", -1, { } },
		{ "a,b,c", ",", 1, { "a", "b,c" } },
		{ "a,", ",", 0, { "a," } },
		{ "a", ",", -1, { "a" } },
		{ "a::b::", "::", -1, { "a", "b", "" } },
		{ "a:::b", "::", -1, { "a", ":b" } },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.result, split_fields(c.input, c.sep, c.max_split)) << c.input;
	EXPECT_EQ(Strings({ "", "x" }), split_fields(",x", ','));
	EXPECT_THROW(split_fields("abc", ""), InvalidParameterValue);
}

TEST(StringUtils, SplitOnString)
{
	// This matches the whole separator like split_fields but drops empty pieces, so ---- gives
	// nothing. A leading separator is skipped before the single allowed cut.
	EXPECT_EQ(Strings({ "a", "b", "c" }), split_on_string("a--b----c", "--"));
	EXPECT_EQ(Strings({ "a", "b----c" }), split_on_string("--a--b----c", "--", 1));
	EXPECT_EQ(Strings({ "a", "-b" }), split_on_string("a---b", "--"));
	EXPECT_EQ(Strings(), split_on_string("----", "--"));
	EXPECT_THROW(split_on_string("abc", ""), InvalidParameterValue);
}

TEST(StringUtils, SplitAny)
{
	// allow_empty decides whether the pieces between adjacent separators or at the ends survive.
	// With it, a lone comma gives two empty fields, but empty input still gives none.
	static const struct
	{
		const char *input;
		const char *seps;
		bool allow_empty;
		Strings result;
	} cases[] = {
		{ ",a,,b,", ",", true, { "", "a", "", "b", "" } },
		{ ",a,,b,", ",", false, { "a", "b" } },
		{ "a;b,c", ",;", true, { "a", "b", "c" } },
		{ "", ",", true, { } },
		{ ",", ",", true, { "", "" } },
		{ ",", ",", false, { } },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.result, split_any(c.input, c.seps, c.allow_empty)) << c.input << " " << c.allow_empty;
	EXPECT_EQ(Strings({ "a", "", "b" }), split_any("a,,b", ',', true));
}

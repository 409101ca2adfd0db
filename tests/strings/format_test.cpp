/*
 * Checks FormatString, which fills printf-style directives one argument at a time through
 * operator% and builds text with str(), and FormatSpec, which parses one directive and applies it
 * to an ostream. The Table test pairs each format with a lambda that feeds arguments, and compares
 * the result. The Errors test runs lambdas through error_of and compares the reported exception
 * kind and message. The FormatSpec tests check what parsing accepts and the stream state a spec
 * leaves behind. Several cases show that the argument's type, not the directive's letter, decides
 * the output: %d with 0.5 gives 0.5.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>

#include "kov/core/time_delta.h"
#include "kov/strings/format.h"

using Kov::FormatSpec;
using Kov::FormatString;

namespace {

// Empty type, used only to build a typed null pointer for the %p case.
struct Unit
{ };

// Returns the caught exception as a kind prefix plus what(), or "no error". Handlers are tried in
// order, so InvalidParameterValue is matched before Kov::Exception. Any other exception escapes
// and fails the test.
std::string error_of(const std::function<void()> &f)
{
	try
	{
		f();
	}
	catch(const Kov::InvalidParameterValue &e)
	{
		return std::string("InvalidParameterValue: ")+e.what();
	}
	catch(const Kov::Exception &e)
	{
		return std::string("Exception: ")+e.what();
	}
	return "no error";
}

} // namespace

TEST(FormatString, Table)
{
	// Static, so the capture-less lambdas can name it. Being a std::string, it makes the %s cases
	// feed a string object rather than a literal.
	static const std::string padded = "ab";
	// Where stream rules differ from printf, the expected texts follow the stream. %-05d pads with
	// zeros to 00042. Precision leaves strings and integers whole: %.3s keeps abcdef and %.3d
	// gives 7. A null %p prints as 0.
	const struct
	{
		const char *fmt;
		// Pushes as many arguments as its case needs and returns str(). Each operator% moves on to
		// the next directive.
		std::function<std::string(FormatString &)> feed;
		const char *text;
	} cases[] = {
		{ "", [](FormatString &f) { return f.str(); }, "" },
		{ "abc", [](FormatString &f) { return f.str(); }, "abc" },
		{ "100%%", [](FormatString &f) { return f.str(); }, "100%" },
		{ "%d%%", [](FormatString &f) { return (f % 7).str(); }, "7%" },
		{ "%-5d|", [](FormatString &f) { return (f % 42).str(); }, "42   |" },
		{ "%5d|", [](FormatString &f) { return (f % 42).str(); }, "   42|" },
		{ "%05d", [](FormatString &f) { return (f % -42).str(); }, "-0042" },
		{ "%-05d", [](FormatString &f) { return (f % 42).str(); }, "00042" },
		{ "%x", [](FormatString &f) { return (f % 255).str(); }, "ff" },
		{ "%X", [](FormatString &f) { return (f % 255).str(); }, "FF" },
		{ "%#x", [](FormatString &f) { return (f % 255).str(); }, "0xff" },
		{ "%02X", [](FormatString &f) { return (f % 10).str(); }, "0A" },
		{ "%o", [](FormatString &f) { return (f % 8).str(); }, "10" },
		{ "%+d", [](FormatString &f) { return (f % 5).str(); }, "+5" },
		{ "%u", [](FormatString &f) { return (f % 4000000000U).str(); }, "4000000000" },
		{ "%.2f", [](FormatString &f) { return (f % 3.14159).str(); }, "3.14" },
		{ "%2.0f", [](FormatString &f) { return (f % 7.6).str(); }, " 8" },
		{ "%.f", [](FormatString &f) { return (f % 2.5f).str(); }, "2" },
		{ "%d", [](FormatString &f) { return (f % 0.5).str(); }, "0.5" },
		{ "%.3e", [](FormatString &f) { return (f % 1234.5).str(); }, "1.234e+03" },
		{ "%E", [](FormatString &f) { return (f % 0.5).str(); }, "5.000000E-01" },
		{ "%#g", [](FormatString &f) { return (f % 2.0).str(); }, "2.00000" },
		{ "%5s|", [](FormatString &f) { return (f % padded).str(); }, "   ab|" },
		{ "%-9s|", [](FormatString &f) { return (f % padded).str(); }, "ab       |" },
		{ "%.3s", [](FormatString &f) { return (f % "abcdef").str(); }, "abcdef" },
		{ "%.3d", [](FormatString &f) { return (f % 7).str(); }, "7" },
		{ "%d", [](FormatString &f) { return (f % 'A').str(); }, "A" },
		{ "%d", [](FormatString &f) { return (f % true).str(); }, "1" },
		{ "%d", [](FormatString &f) { return (f % std::string("str")).str(); }, "str" },
		{ "%s: line %d", [](FormatString &f) { return (f % "a.data" % 12).str(); }, "a.data: line 12" },
		{ "%dx%d", [](FormatString &f) { return (f % 800 % 600).str(); }, "800x600" },
		{ "Coll/Step/Rend: %2.0f%%/%2.0f%%/%2.0f%%",
		  [](FormatString &f) { return (f % 5.2 % 40.0 % 54.8).str(); }, "Coll/Step/Rend:  5%/40%/55%" },
		{ " %02X", [](FormatString &f) { return (f % 0x7u).str(); }, " 07" },
		{ "%8s", [](FormatString &f) { return (f % Kov::Time::TimeDelta(1500)).str(); }, " 1.500ms" },
		{ "%p", [](FormatString &f) { return (f % static_cast<Unit *>(nullptr)).str(); }, "0" },
	};
	for(const auto &c: cases)
	{
		// Built fresh for every case, because feeding advances through the directives. The format
		// is streamed on failure, so the failing case names itself.
		FormatString f(c.fmt);
		EXPECT_EQ(c.text, c.feed(f)) << c.fmt;
	}
}

TEST(FormatString, PointerIsLowerCaseHexWithPrefix)
{
	int value = 0;
	std::ostringstream ss;
	// The reference text is what the standard stream prints for the same address as const void *.
	ss << static_cast<const void *>(&value);
	// %X does not turn a pointer upper case. The output must equal the stream text exactly.
	EXPECT_EQ(ss.str(), (FormatString("%X") % &value).str());
	EXPECT_EQ("0x", ss.str().substr(0, 2));
}

TEST(FormatString, Errors)
{
	// Errors surface at different points. A surplus argument fails at the operator% that has no
	// directive left, and a missing one fails only at str(). A lone trailing %, as in 50%, fails
	// at construction. An unfinished %5 constructs fine and fails once an argument reaches it.
	const struct
	{
		std::function<void()> run;
		const char *error;
	} cases[] = {
		{ [] { FormatString f(""); f % 1; }, "Exception: Too many arguments for format" },
		{ [] { FormatString f("%d"); f % 1 % 2; }, "Exception: Too many arguments for format" },
		{ [] { FormatString("%d").str(); }, "Exception: Too few arguments for format" },
		{ [] { FormatString("%d %d") % 1; }, "no error" },
		{ [] { (FormatString("%d %d") % 1).str(); }, "Exception: Too few arguments for format" },
		{ [] { FormatString("50%"); }, "Exception: Malformed format string" },
		{ [] { FormatString("%d%") % 1; }, "Exception: Malformed format string" },
		{ [] { FormatString f("%5"); }, "no error" },
		{ [] { FormatString("%5") % 1; }, "Exception: Malformed format string" },
		{ [] { FormatString("%ld") % 1; }, "InvalidParameterValue: Invalid conversion specifier" },
		{ [] { FormatString("% d") % 1; }, "InvalidParameterValue: Invalid conversion specifier" },
		{ [] { FormatString("%5%d") % 1; }, "InvalidParameterValue: Invalid conversion specifier" },
		{ [] { FormatString("%99999999999d") % 1; }, "InvalidParameterValue: Invalid conversion specifier" },
	};
	// An indexed loop, so that a failing case is reported by its position; the lambdas themselves
	// cannot be printed.
	for(std::size_t i = 0; i<sizeof(cases)/sizeof(cases[0]); ++i)
		EXPECT_EQ(cases[i].error, error_of(cases[i].run)) << "case " << i;
}

TEST(FormatSpec, ParseAndApply)
{
	// Specs are accepted with or without the leading %. Each one is applied to a fresh stream
	// before a plain string is written, so only width, alignment and fill show. The # flag with o
	// leaves the text unchanged.
	const struct
	{
		const char *spec;
		const char *text;
	} cases[] = {
		{ "%-9s", "abc      " },
		{ "3d", "abc" },
		{ "15s", "            abc" },
		{ "#o", "abc" },
	};
	for(const auto &c: cases)
	{
		std::ostringstream ss;
		ss << std::boolalpha;
		FormatSpec(c.spec).apply(ss);
		ss << "abc";
		EXPECT_EQ(c.text, ss.str()) << c.spec;
	}

	// Every flag not named is cleared, and the FormatSpec decides base and fill.
	std::ostringstream ss;
	// Worked through: the stream starts in hex with * fill. After %3d, the value 10 prints as
	// decimal " 10" padded with spaces, and true prints as 1. Width covers only the first
	// insertion, because an ostream resets width after each formatted output.
	ss << std::boolalpha << std::hex << std::setfill('*');
	FormatSpec("%3d").apply(ss);
	ss << 10 << '|' << true;
	EXPECT_EQ(" 10|1", ss.str());
}

TEST(FormatSpec, ParseErrors)
{
	const struct
	{
		const char *spec;
		const char *error;
	} cases[] = {
		{ "", "Invalid conversion specifier" },
		{ "%", "Invalid conversion specifier" },
		{ "%5", "Invalid conversion specifier" },
		{ "%q", "Invalid conversion specifier" },
		{ "%ld", "Invalid conversion specifier" },
		{ "%dx", "Extra characters in conversion specification" },
		{ "%5.2fz", "Extra characters in conversion specification" },
	};
	for(const auto &c: cases)
	{
		// Default-constructed and filled only through parse(). A missing, unknown or l-modified
		// letter all give one message; anything after a valid letter gives the other.
		FormatSpec spec;
		try
		{
			spec.parse(c.spec);
			// Reached only if parse() returns normally, which every case here counts as a failure.
			ADD_FAILURE() << c.spec << " parsed";
		}
		catch(const Kov::InvalidParameterValue &e)
		{
			EXPECT_STREQ(c.error, e.what()) << c.spec;
		}
	}
}

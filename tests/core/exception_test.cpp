/*
 * Checks the message text that Kov exceptions build. KeyError appends the key in parentheses,
 * SystemError adds the errno text, at() stacks locations in front of the message, an empty
 * backtrace prints nothing, and demangle passes through names it cannot decode.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "kov/core/demangle.h"
#include "kov/core/exception.h"

using namespace Kov;

TEST(Exception, KeyErrorForms)
{
	EXPECT_STREQ("Unknown keyword (abc)", KeyError("Unknown keyword", "abc").what());
	// An empty key still gets the parentheses; only the one-argument form leaves them out.
	EXPECT_STREQ("Unknown keyword ()", KeyError("Unknown keyword", "").what());
	KeyError plain("Unknown scope");
	EXPECT_STREQ("Unknown scope", plain.what());
	EXPECT_EQ("", plain.get_key());
}

TEST(Exception, SystemErrorText)
{
	// Linux texts carry no line break at the end.
	EXPECT_EQ("Can't open: No such file or directory", SystemError::get_message("Can't open", ENOENT));
	SystemError unknown("Oops", 987654);
	// A code with no system text falls back to its number after the prefix.
	EXPECT_STREQ("Oops: 987654", unknown.what());
	EXPECT_EQ(987654, unknown.get_code());
}

TEST(Exception, AtPrependsLocations)
{
	Exception e("Bad thing");
	e.at("f.data:3:\n");
	EXPECT_STREQ("f.data:3:\nBad thing", e.what());
	// Each at() goes in front of the previous text, so the outermost location reads first.
	e.at("outer:1:\n");
	EXPECT_STREQ("outer:1:\nf.data:3:\nBad thing", e.what());
}

TEST(Exception, EmptyBacktracePrintsNothing)
{
	InvalidState e("x");
	EXPECT_TRUE(e.get_backtrace().get_frames().empty());
	std::ostringstream ss;
	ss << e.get_backtrace();
	EXPECT_EQ("", ss.str());
}

TEST(Exception, Demangle)
{
	EXPECT_EQ("Kov::KeyError", Debug::demangle(typeid(KeyError).name()));
	// Input that is not a mangled name, including the empty string, comes back unchanged.
	EXPECT_EQ("not a mangled name", Debug::demangle("not a mangled name"));
	EXPECT_EQ("", Debug::demangle(""));
}

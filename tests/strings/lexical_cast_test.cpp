/*
 * Checks lexical_cast both ways: values to text, optionally shaped by a FormatSpec, and text back
 * to a numeric type. Text that the conversion cannot consume whole raises LexicalError.
 */
#include <gtest/gtest.h>

#include "kov/core/time_delta.h"
#include "kov/strings/format.h"
#include "kov/strings/lexical_cast.h"

using Kov::FormatSpec;
using Kov::LexicalError;
using Kov::lexical_cast;

TEST(LexicalCast, ToText)
{
	const char *null_text = nullptr;
	EXPECT_EQ("1", lexical_cast(true));
	EXPECT_EQ("0", lexical_cast(false));
	// A char prints as its character whatever the letter, so %d and %x both give A; only the width
	// of %3c has an effect.
	EXPECT_EQ("A", lexical_cast('A', FormatSpec("%d")));
	EXPECT_EQ("A", lexical_cast('A', FormatSpec("%x")));
	EXPECT_EQ("  A", lexical_cast('A', FormatSpec("%3c")));
	// Without a spec, doubles use six significant digits and drop trailing zeros. So 1.0/3 gives
	// 0.333333, 2.0 gives 2, and 1e7 switches to 1e+07.
	EXPECT_EQ("0.333333", lexical_cast(1.0/3));
	EXPECT_EQ("0.33", lexical_cast(1.0/3, FormatSpec("%.2f")));
	EXPECT_EQ("0.5", lexical_cast(0.5));
	EXPECT_EQ("2", lexical_cast(2.0));
	EXPECT_EQ("1e+07", lexical_cast(1e7));
	EXPECT_EQ("0.1", lexical_cast(0.1f));
	EXPECT_EQ("FF", lexical_cast(255, FormatSpec("%X")));
	EXPECT_EQ("-12", lexical_cast(-12));
	EXPECT_EQ("4294967295", lexical_cast(4294967295U));
	EXPECT_EQ("-9223372036854775807", lexical_cast(-9223372036854775807LL));
	// A null char pointer converts to empty text rather than failing.
	EXPECT_EQ("", lexical_cast(null_text));
	EXPECT_EQ("text", lexical_cast("text"));
	EXPECT_EQ("   text", lexical_cast(std::string("text"), FormatSpec("%7s")));
	// TimeDelta(1500000) reads 1.500s, while TimeDelta(1500) in the format tests reads 1.500ms, so
	// the printed unit follows the magnitude.
	EXPECT_EQ("1.500s", lexical_cast(Kov::Time::TimeDelta(1500000)));
}

TEST(LexicalCast, FromText)
{
	EXPECT_EQ(42u, lexical_cast<unsigned>("42"));
	EXPECT_EQ(1.5f, lexical_cast<float>("1.5"));
	EXPECT_EQ(800u, lexical_cast<unsigned>("800"));

	// Leading or trailing spaces, trailing junk, empty text and non-digits all fail with the same
	// message. Whitespace is never skipped.
	for(const char *bad: { " 42", "42 ", "42x", "", "x" })
	{
		try
		{
			lexical_cast<unsigned>(bad);
			ADD_FAILURE() << "'" << bad << "' converted";
		}
		catch(const LexicalError &e)
		{
			EXPECT_STREQ("Conversion failure", e.what());
		}
	}
	// The f suffix of a C float literal is refused as well.
	EXPECT_THROW(lexical_cast<float>("1.5f"), LexicalError);
	EXPECT_THROW(lexical_cast<float>(""), LexicalError);
}

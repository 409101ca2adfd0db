/*
 * Tests the UTF-8 codec. Decoding covers valid sequences of each length and each kind of error,
 * with the bytes each bad sequence consumes. Encoding covers valid and out-of-range code points.
 * Further tests cover how decode_char moves its iterator, including when it throws, the whole-text
 * encode and decode helpers, and escape_invalid, whose output must always pass detect.
 */
#include <gtest/gtest.h>

#include "kov/codecs/utf8.h"
#include "codec_test_helpers.h"

using namespace Kov::Codecs;
using namespace CodecTest;

TEST(Utf8, Decoding)
{
	static const Case cases[] =
	{
		{ "utf8", "41 C3 A9 E2 82 AC F0 9F 98 80", "41 E9 20AC 1F600", "41 E9 20AC 1F600", "41 E9 20AC 1F600" },
		{ "utf8", "00 7F C2 80 DF BF E0 A0 80 EF BF BF F0 90 80 80 F4 8F BF BF",
			"0 7F 80 7FF 800 FFFF 10000 10FFFF", "0 7F 80 7FF 800 FFFF 10000 10FFFF",
			"0 7F 80 7FF 800 FFFF 10000 10FFFF" },
		// Surrogates pass as any other value.
		{ "utf8", "ED A0 80", "D800", "D800", "D800" },
		{ "utf8", "", "", "", "" },
		{ "utf8", "41 80 42", "!UTF-8 tail byte found when expecting head", "41 42", "41 FFFE 42" },
		{ "utf8", "C3 41", "!Incomplete UTF-8 character", "41", "FFFE 41" },
		{ "utf8", "E2 82 41 42", "!Incomplete UTF-8 character", "41 42", "FFFE 41 42" },
		{ "utf8", "41 C3", "!Incomplete UTF-8 character at end of input", "41", "41 FFFE" },
		{ "utf8", "FF", "!Incomplete UTF-8 character at end of input", "", "FFFE" },
		{ "utf8", "C0 80 41", "!Denormalized UTF-8 multibyte sequence", "41", "FFFE 41" },
		{ "utf8", "E0 80 80 41", "!Denormalized UTF-8 multibyte sequence", "41", "FFFE 41" },
		{ "utf8", "F0 8F BF BF", "!Denormalized UTF-8 multibyte sequence", "", "FFFE" },
		{ "utf8", "F4 90 80 80 41", "!Invalid Unicode code point", "41", "FFFE 41" },
		// Five to eight bytes: never a code point, and the long forms do not wrap.
		{ "utf8", "F8 88 80 80 80", "!Invalid Unicode code point", "", "FFFE" },
		{ "utf8", "FC 80 80 80 80 80", "!Denormalized UTF-8 multibyte sequence", "", "FFFE" },
		{ "utf8", "FE 80 80 80 80 80 80", "!Denormalized UTF-8 multibyte sequence", "", "FFFE" },
		{ "utf8", "FE 83 BF BF BF BF BF", "!Invalid Unicode code point", "", "FFFE" },
		{ "utf8", "FF 80 80 80 80 80 80 80", "!Denormalized UTF-8 multibyte sequence", "", "FFFE" },
		{ "utf8", "FF BF BF BF BF BF BF BF", "!Invalid Unicode code point", "", "FFFE" },
	};
	check_decoding(cases);
}

TEST(Utf8, Encoding)
{
	static const Case cases[] =
	{
		{ "utf8", "41 E9 20AC 1F600", "41 C3 A9 E2 82 AC F0 9F 98 80", "41 C3 A9 E2 82 AC F0 9F 98 80",
			"41 C3 A9 E2 82 AC F0 9F 98 80" },
		{ "utf8", "0 7F 80 7FF 800 FFFF 10000 10FFFF",
			"00 7F C2 80 DF BF E0 A0 80 EF BF BF F0 90 80 80 F4 8F BF BF",
			"00 7F C2 80 DF BF E0 A0 80 EF BF BF F0 90 80 80 F4 8F BF BF",
			"00 7F C2 80 DF BF E0 A0 80 EF BF BF F0 90 80 80 F4 8F BF BF" },
		{ "utf8", "D800", "ED A0 80", "ED A0 80", "ED A0 80" },
		{ "utf8", "41 110000 42", "!Can't express character in UTF-8", "41 42", "41 EF BF BD 42" },
		{ "utf8", "FFFFFFFF", "!Can't express character in UTF-8", "", "EF BF BD" },
		{ "utf8", "80000000", "!Can't express character in UTF-8", "", "EF BF BD" },
	};
	check_encoding(cases);
}

TEST(Utf8, DecodeCharMovesPastWhatItRead)
{
	// consumed is how far the iterator moves. A bad multi-byte form that is complete (overlong, or
	// out of range) is consumed whole. A truncated one is consumed up to the byte that breaks it.
	static const struct { const char *input; unsigned consumed; UnicodeChar result; } cases[] =
	{
		{ "C3 A9 41", 2, 0xE9 },
		{ "80 41", 1, -1 },
		{ "C3 41", 1, -1 },
		{ "C3", 1, -1 },
		{ "E2 82", 2, -1 },
		{ "C0 80 41", 2, -1 },
		{ "F4 90 80 80 41", 4, -1 },
	};
	Utf8::Decoder dec(IGNORE_ERRORS);
	for(const auto &c: cases)
	{
		std::string in = bytes(c.input);
		auto i = in.cbegin();
		EXPECT_EQ(c.result, dec.decode_char(in, i)) << c.input;
		EXPECT_EQ(c.consumed, i-in.cbegin()) << c.input;
	}
}

TEST(Utf8, ThrowingDecoderStillMovesPastABadCharacter)
{
	// A caller that catches the error can go on from the next character.
	Utf8::Decoder dec(THROW_ON_ERROR);
	std::string in = bytes("80 41");
	auto i = in.cbegin();
	// The throwing decoder has still consumed the stray tail byte before throwing.
	EXPECT_THROW(dec.decode_char(in, i), CodecError);
	EXPECT_EQ(1, i-in.cbegin());
	EXPECT_EQ(0x41, dec.decode_char(in, i));
}

TEST(Utf8, EncodeAndDecodeHelpers)
{
	ustring text = chars("48 E9 20AC 1F600");
	EXPECT_EQ(text, decode<Utf8>(encode<Utf8>(text)));
	EXPECT_THROW(encode<Utf8>(chars("41 110000")), CodecError);
	EXPECT_THROW(decode<Utf8>(bytes("41 C3")), CodecError);
}

// escape_invalid writes each byte that is not part of a valid character as \x with two uppercase
// hex digits. Valid sequences and backslashes stay as they are.
TEST(Utf8, EscapeInvalidKeepsCharactersAndEscapesStrayBytes)
{
	const struct
	{
		const char *in;
		const char *out;
	} cases[] = {
		{ "", "" },
		{ "plain \\ text", "plain \\ text" },
		{ "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80" },
		// A byte-order mark is a character; its first byte alone is not.
		{ "\xEF\xBB\xBF/*", "\xEF\xBB\xBF/*" },
		{ "Parse error at '\xEF'", "Parse error at '\\xEF'" },
		{ "\x80\xBF", "\\x80\\xBF" },
		{ "end \xC3", "end \\xC3" },
		{ "\xC0\xAF overlong", "\\xC0\\xAF overlong" },
		{ "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80" },
		{ "\xFF\xFEx", "\\xFF\\xFEx" },
	};
	for(const auto &c: cases)
	{
		std::string escaped = Utf8::escape_invalid(c.in);
		EXPECT_EQ(c.out, escaped) << c.in;
		EXPECT_TRUE(Utf8().detect(escaped)) << c.in;
	}
}

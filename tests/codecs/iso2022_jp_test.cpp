/*
 * Tests the ISO-2022-JP codec, through the helper tables and on encoder and decoder objects
 * directly. The encoder moves between ASCII, JIS X 0201 Roman and JIS X 0208, writing an escape at
 * each change. sync writes the escape back to ASCII at the end of the text. The decoder keeps its
 * mode from one decode call to the next until reset, and modes outside the known ones throw.
 */
#include <gtest/gtest.h>

#include "kov/codecs/iso2022_jp.h"
#include "codec_test_helpers.h"

using namespace Kov::Codecs;
using namespace CodecTest;

TEST(Iso2022Jp, Encoding)
{
	// The JIS X 0208 bytes are row and cell plus 0x20: row 38 gives 0x46 and cell 92 gives 0x7C.
	static const Case cases[] =
	{
		// U+65E5 is row 38 cell 92.
		{ "iso2022jp", "65E5 41", "1B 24 42 46 7C 1B 28 42 41", "1B 24 42 46 7C 1B 28 42 41",
			"1B 24 42 46 7C 1B 28 42 41" },
		{ "iso2022jp", "65E5 65E5", "1B 24 42 46 7C 46 7C 1B 28 42", "1B 24 42 46 7C 46 7C 1B 28 42",
			"1B 24 42 46 7C 46 7C 1B 28 42" },
		// JIS X 0201 Roman shares everything with ASCII but 0x5C and 0x7E.
		{ "iso2022jp", "A5 41 5C", "1B 28 4A 5C 41 1B 28 42 5C", "1B 28 4A 5C 41 1B 28 42 5C",
			"1B 28 4A 5C 41 1B 28 42 5C" },
		{ "iso2022jp", "203E 7E", "1B 28 4A 7E 1B 28 42 7E", "1B 28 4A 7E 1B 28 42 7E", "1B 28 4A 7E 1B 28 42 7E" },
		{ "iso2022jp", "A5 65E5 A5", "1B 28 4A 5C 1B 24 42 46 7C 1B 28 4A 5C 1B 28 42",
			"1B 28 4A 5C 1B 24 42 46 7C 1B 28 4A 5C 1B 28 42", "1B 28 4A 5C 1B 24 42 46 7C 1B 28 4A 5C 1B 28 42" },
		{ "iso2022jp", "41 5C 7E", "41 5C 7E", "41 5C 7E", "41 5C 7E" },
		{ "iso2022jp", "", "", "", "" },
		// Halfwidth katakana have no place here; the replacement returns to ASCII first.
		{ "iso2022jp", "65E5 FF71 41", "!Can't express character in ISO-2022-JP", "1B 24 42 46 7C 1B 28 42 41",
			"1B 24 42 46 7C 1B 28 42 3F 41" },
		{ "iso2022jp", "A5 E9", "!Can't express character in ISO-2022-JP", "1B 28 4A 5C 1B 28 42",
			"1B 28 4A 5C 1B 28 42 3F" },
	};
	check_encoding(cases);
}

TEST(Iso2022Jp, Decoding)
{
	static const Case cases[] =
	{
		{ "iso2022jp", "1B 24 42 46 7C 1B 28 42 41", "65E5 41", "65E5 41", "65E5 41" },
		{ "iso2022jp", "1B 24 40 46 7C 30 21", "65E5 4E9C", "65E5 4E9C", "65E5 4E9C" },
		{ "iso2022jp", "1B 28 4A 5C 7E 41 1B 28 42 5C", "A5 203E 41 5C", "A5 203E 41 5C", "A5 203E 41 5C" },
		{ "iso2022jp", "1B 28 42", "", "", "" },
		{ "iso2022jp", "1B 28 42 1B 24 42", "", "", "" },
		// Escapes we do not know are characters of their own.
		{ "iso2022jp", "1B 28 5A", "1B 28 5A", "1B 28 5A", "1B 28 5A" },
		{ "iso2022jp", "1B 24 41 42", "1B 24 41 42", "1B 24 41 42", "1B 24 41 42" },
		{ "iso2022jp", "41 1B", "41 1B", "41 1B", "41 1B" },
		{ "iso2022jp", "1B 24", "1B 24", "1B 24", "1B 24" },
		{ "iso2022jp", "1B 1B 28 42 41", "1B 41", "1B 41", "1B 41" },
		// The sub-decoders always throw, whatever the outer mode.
		{ "iso2022jp", "41 80", "!Undefined ASCII character", "!Undefined ASCII character",
			"!Undefined ASCII character" },
		{ "iso2022jp", "1B 24 42 30", "!Incomplete JIS X 0208 character", "!Incomplete JIS X 0208 character",
			"!Incomplete JIS X 0208 character" },
		{ "iso2022jp", "1B 28 4A 80", "!Undefined JIS X 0201 character", "!Undefined JIS X 0201 character",
			"!Undefined JIS X 0201 character" },
	};
	check_decoding(cases);
}

TEST(Iso2022Jp, EncoderSyncAndReset)
{
	Iso2022Jp::Encoder enc;
	std::string out;
	enc.encode(chars("65E5"), out);
	EXPECT_EQ("1B 24 42 46 7C", (hex<std::string, 2>(out)));
	// The encoder has not returned to ASCII on its own; only sync or the helper's completion would
	// write the closing escape.
	EXPECT_EQ(Iso2022Jp::JISX0208, enc.get_mode());

	// reset goes back to ASCII without writing anything, so the later "A" comes out with no escape
	// in front of it.
	enc.reset();
	out.clear();
	enc.encode(chars("41"), out);
	enc.sync(out);
	EXPECT_EQ("41", (hex<std::string, 2>(out)));

	// The whole-text helper completes the text.
	EXPECT_EQ("1B 24 42 46 7C 1B 28 42", (hex<std::string, 2>(encode<Iso2022Jp>(chars("65E5")))));
}

TEST(Iso2022Jp, InvalidModes)
{
	Iso2022Jp::Encoder enc(IGNORE_ERRORS);
	std::string out;
	try
	{
		// The encoder throws on an invalid mode even under IGNORE_ERRORS.
		enc.switch_mode(3, out);
		ADD_FAILURE();
	}
	catch(const CodecError &e)
	{
		EXPECT_STREQ("WTF?  Invalid mode in Iso2022Jp::Encoder::switch_mode", e.what());
	}

	Iso2022Jp::Decoder dec(IGNORE_ERRORS);
	// switch_mode itself accepts 3; the error surfaces at the next decode_char.
	dec.switch_mode(3);
	std::string in = "A";
	auto i = in.cbegin();
	try
	{
		dec.decode_char(in, i);
		ADD_FAILURE();
	}
	catch(const CodecError &e)
	{
		EXPECT_STREQ("WTF?  No sub-decoder for Iso2022Jp::Decoder", e.what());
	}

	dec.reset();
	// The failed call left i on "A", so after reset the same position decodes as 0x41.
	EXPECT_EQ(0x41, dec.decode_char(in, i));
}

TEST(Iso2022Jp, DecoderKeepsItsModeAcrossCalls)
{
	Iso2022Jp::Decoder dec;
	ustring out;
	dec.decode(bytes("1B 24 42"), out);
	EXPECT_EQ(Iso2022Jp::JISX0208, dec.get_mode());
	dec.decode(bytes("30 21"), out);
	EXPECT_EQ(chars("4E9C"), out);

	dec.reset();
	EXPECT_EQ(Iso2022Jp::ASCII, dec.get_mode());
	// After reset the bytes are ASCII again, so 0x30 0x21 decode as two characters instead of one
	// kanji.
	dec.decode(bytes("30 21"), out);
	EXPECT_EQ(chars("4E9C 30 21"), out);
}

/*
 * Tests the single-byte codecs (ASCII, ISO-8859-1, Windows-1252, ISO-8859-15, ISO-646-FI and JIS X
 * 0201). Table cases cover decoding and encoding in each error mode. A sweep over all 256 bytes
 * checks that every defined byte encodes back to itself and that each codec defines the expected
 * number of bytes. A last test covers ASCII transliteration of the Latin-1 letters.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "kov/codecs/ascii.h"
#include "codec_test_helpers.h"

using namespace Kov::Codecs;
using namespace CodecTest;

TEST(SingleByteCodecs, Decoding)
{
	// Under TRANSLITERATE, each undefined byte becomes its own FFFE. IGNORE_ERRORS drops it.
	static const Case cases[] =
	{
		{ "ascii", "00 41 7F", "0 41 7F", "0 41 7F", "0 41 7F" },
		{ "ascii", "41 80 42 FF", "!Undefined ASCII character", "41 42", "41 FFFE 42 FFFE" },

		{ "iso88591", "00 41 80 A4 E9 FF", "0 41 80 A4 E9 FF", "0 41 80 A4 E9 FF", "0 41 80 A4 E9 FF" },

		{ "windows1252", "41 80 83 9F A0 E9 FF", "41 20AC 192 178 A0 E9 FF", "41 20AC 192 178 A0 E9 FF",
			"41 20AC 192 178 A0 E9 FF" },
		{ "windows1252", "41 81 8D 8F 90 9D 42", "!Undefined Windows-1252 character", "41 42",
			"41 FFFE FFFE FFFE FFFE FFFE 42" },

		{ "iso885915", "A4 A6 A8 B4 B8 BC BD BE", "20AC 160 161 17D 17E 152 153 178",
			"20AC 160 161 17D 17E 152 153 178", "20AC 160 161 17D 17E 152 153 178" },
		{ "iso885915", "41 A5 E9 FF", "41 A5 E9 FF", "41 A5 E9 FF", "41 A5 E9 FF" },

		{ "iso646fi", "5B 5C 5D 5E 60 7B 7C 7D 7E", "C4 D6 C5 DC E9 E4 F6 E5 FC", "C4 D6 C5 DC E9 E4 F6 E5 FC",
			"C4 D6 C5 DC E9 E4 F6 E5 FC" },
		{ "iso646fi", "40 41", "40 41", "40 41", "40 41" },
		{ "iso646fi", "41 C4 42", "!Undefined ISO-646-FI character", "41 42", "41 FFFE 42" },

		{ "jisx0201", "41 5C 7E A1 B1 DF", "41 A5 203E FF61 FF71 FF9F", "41 A5 203E FF61 FF71 FF9F",
			"41 A5 203E FF61 FF71 FF9F" },
		{ "jisx0201", "80 A0 E0 FF", "!Undefined JIS X 0201 character", "", "FFFE FFFE FFFE FFFE" },
	};
	check_decoding(cases);
}

TEST(SingleByteCodecs, Encoding)
{
	static const Case cases[] =
	{
		{ "ascii", "0 41 7F", "00 41 7F", "00 41 7F", "00 41 7F" },
		{ "ascii", "41 80", "!Can't express character in ASCII", "41", "41 3F" },
		{ "ascii", "C5 DF D7 D8 100 FFFFFFFF", "!Can't express character in ASCII", "", "41 73 73 78 4F 3F 3F" },

		{ "iso88591", "0 E9 FF", "00 E9 FF", "00 E9 FF", "00 E9 FF" },
		{ "iso88591", "41 100 20AC", "!Can't express character in ISO-8859-1", "41", "41 3F 3F" },

		{ "windows1252", "41 20AC 192 178 A0 E9", "41 80 83 9F A0 E9", "41 80 83 9F A0 E9", "41 80 83 9F A0 E9" },
		{ "windows1252", "80 85 9F 0 100", "!Can't express character in Windows-1252", "00", "3F 3F 3F 00 3F" },

		{ "iso885915", "20AC 152 E9 FF", "A4 BC E9 FF", "A4 BC E9 FF", "A4 BC E9 FF" },
		{ "iso885915", "A4", "!Can't express character in ISO-8859-15", "", "3F" },
		{ "iso885915", "41 BD 100 FFFFFFFF", "!Can't express character in ISO-8859-15", "41", "41 3F 3F 3F" },

		{ "iso646fi", "C4 D6 E9 FC 40 41", "5B 5C 60 7E 40 41", "5B 5C 60 7E 40 41", "5B 5C 60 7E 40 41" },
		{ "iso646fi", "5B", "!Can't express character in ISO-646-FI", "", "3F" },
		{ "iso646fi", "41 C9 80", "!Can't express character in ISO-646-FI", "41", "41 3F 3F" },

		{ "jisx0201", "41 A5 203E FF61 FF9F", "41 5C 7E A1 DF", "41 5C 7E A1 DF", "41 5C 7E A1 DF" },
		{ "jisx0201", "5C", "!Can't express character in JIS X 0201", "", "3F" },
		{ "jisx0201", "41 7E FF60 FFA0", "!Can't express character in JIS X 0201", "41", "41 3F 3F 3F" },
	};
	check_encoding(cases);
}

TEST(SingleByteCodecs, EveryDefinedByteRoundTrips)
{
	for(const char *name: { "ascii", "iso88591", "windows1252", "iso885915", "iso646fi", "jisx0201" })
	{
		std::unique_ptr<Codec> codec(create_codec(name));
		std::unique_ptr<Codec::Decoder> dec(codec->create_decoder(IGNORE_ERRORS));
		// The encoder throws, so a defined byte that does not encode back fails the test instead
		// of turning into '?'.
		std::unique_ptr<Codec::Encoder> enc(codec->create_encoder(THROW_ON_ERROR));
		unsigned defined = 0;
		for(unsigned b = 0; b<256; ++b)
		{
			std::string in(1, static_cast<char>(b));
			auto i = in.cbegin();
			UnicodeChar ch = dec->decode_char(in, i);
			// A single-byte decoder always consumes exactly one byte, defined or not.
			EXPECT_EQ(in.cend(), i);
			// With IGNORE_ERRORS an undefined byte returns -1 and is not counted.
			if(ch==-1)
				continue;
			++defined;
			std::string out;
			enc->encode_char(ch, out);
			EXPECT_EQ(in, out) << name << ' ' << b;
		}
		static const std::map<std::string, unsigned> expected =
		{
			{ "ascii", 128 }, { "iso88591", 256 }, { "windows1252", 251 }, { "iso885915", 256 },
			{ "iso646fi", 128 }, { "jisx0201", 128+63 }
		};
		EXPECT_EQ(expected.at(name), defined) << name;
	}
}

TEST(Ascii, TransliteratesLatin1Letters)
{
	ustring latin1;
	for(UnicodeChar c = 0xC0; c<=0xFF; ++c)
		latin1 += c;
	Ascii::Encoder enc(TRANSLITERATE);
	std::string out;
	enc.encode(latin1, out);
	// U+00C6 and U+00E6 give two letters, U+00D7 gives "x" and U+00F7 gives "/".
	EXPECT_EQ("AAAAAAAECEEEEIIIIDNOOOOOxOUUUUYTssaaaaaaaeceeeeiiiidnooooo/ouuuuyty", out);
}

/*
 * Tests the codec registry and behaviour every codec shares. create_codec finds codecs by loosely
 * written names and refuses unknown ones. decode_char at the end of input behaves the same in each
 * codec and error mode. An unknown error mode throws, a throwing encode keeps its earlier output,
 * decode appends, and detect tells whether bytes fit a codec.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "kov/codecs/ascii.h"
#include "kov/codecs/iso2022_jp.h"
#include "kov/codecs/iso646_fi.h"
#include "kov/codecs/iso88591.h"
#include "kov/codecs/iso885915.h"
#include "kov/codecs/jis_x0201.h"
#include "kov/codecs/jis_x0208.h"
#include "kov/codecs/utf8.h"
#include "kov/codecs/windows1252.h"
#include "codec_test_helpers.h"

using namespace Kov::Codecs;
using namespace CodecTest;

namespace {

const char *const all_codecs[] =
{
	"ascii", "iso2022jp", "iso646fi", "iso88591", "iso885915", "jisx0201", "jisx0208", "utf8", "windows1252"
};

} // namespace

TEST(CreateCodec, FindsEveryName)
{
	// Lookup ignores case, spaces, '-', '_' and '.', accepts the aliases Latin-1 and Latin-9, and
	// still finds UTF-8 when non-ASCII bytes follow the name.
	static const struct { const char *name; const std::type_info &type; } cases[] =
	{
		{ "UTF-8", typeid(Utf8) },
		{ "utf8", typeid(Utf8) },
		{ "u t.f_8", typeid(Utf8) },
		{ "UTF-8\xC3\xA9", typeid(Utf8) },
		{ "ASCII", typeid(Ascii) },
		{ "ISO-2022-JP", typeid(Iso2022Jp) },
		{ "iso646-fi", typeid(Iso646Fi) },
		{ "ISO-8859-1", typeid(Iso88591) },
		{ "Latin-1", typeid(Iso88591) },
		{ "ISO_8859.15", typeid(Iso885915) },
		{ "Latin-9", typeid(Iso885915) },
		{ "JIS X 0201", typeid(JisX0201) },
		{ "jis_x0208", typeid(JisX0208) },
		{ "Windows-1252", typeid(Windows1252) },
	};
	for(const auto &c: cases)
	{
		std::unique_ptr<Codec> codec(create_codec(c.name));
		EXPECT_EQ(c.type, typeid(*codec)) << c.name;
	}
}

TEST(CreateCodec, UnknownNames)
{
	// A family name without its number, such as "iso 8859", is as unknown as the empty name.
	for(const char *name: { "", "utf16", "latin2", "-", "iso 8859" })
	{
		try
		{
			// Deleting the result keeps a wrongly created codec from leaking before the failure is
			// recorded.
			delete create_codec(name);
			ADD_FAILURE() << name;
		}
		catch(const Kov::InvalidParameterValue &e)
		{
			EXPECT_STREQ("Unknown string codec", e.what());
		}
	}
}

TEST(Codec, EveryDecoderAtTheEndOfInput)
{
	std::string empty;
	for(const char *name: all_codecs)
	{
		std::unique_ptr<Codec> codec(create_codec(name));
		// At the end of input, THROW_ON_ERROR throws "No input", IGNORE_ERRORS returns -1 and
		// TRANSLITERATE returns 0xFFFE. The iterator stays put in all three modes.
		for(ErrorMode mode: { THROW_ON_ERROR, IGNORE_ERRORS, TRANSLITERATE })
		{
			std::unique_ptr<Codec::Decoder> dec(codec->create_decoder(mode));
			auto i = empty.cbegin();
			if(mode==THROW_ON_ERROR)
			{
				try
				{
					dec->decode_char(empty, i);
					ADD_FAILURE() << name;
				}
				catch(const CodecError &e)
				{
					EXPECT_STREQ("No input", e.what()) << name;
				}
			}
			else
				EXPECT_EQ(mode==IGNORE_ERRORS ? -1 : 0xFFFE, dec->decode_char(empty, i)) << name;
			EXPECT_EQ(empty.cbegin(), i) << name;
		}
	}
}

TEST(Codec, UnknownErrorModeThrows)
{
	// 3 is the only other value the enumeration can hold.
	Utf8::Decoder dec(static_cast<ErrorMode>(3));
	std::string in = bytes("80");
	auto i = in.cbegin();
	EXPECT_THROW(dec.decode_char(in, i), CodecError);
	Ascii::Encoder enc(static_cast<ErrorMode>(3));
	std::string out;
	EXPECT_THROW(enc.encode_char(0xE9, out), CodecError);
}

TEST(Codec, ThrowKeepsWhatWasWrittenBefore)
{
	Ascii::Encoder enc;
	std::string out = "x";
	// Encoding stops at U+00E9, so "A" and "B" stay appended after the existing "x".
	EXPECT_THROW(enc.encode(chars("41 42 E9 43"), out), CodecError);
	EXPECT_EQ("xAB", out);
}

TEST(Codec, DecodeAppends)
{
	Utf8::Decoder dec;
	ustring out = chars("5A");
	dec.decode(bytes("41 C3 A9"), out);
	EXPECT_EQ(chars("5A 41 E9"), out);
}

TEST(Codec, Detect)
{
	// Empty input is valid UTF-8, and ISO-2022-JP input made only of escapes is valid.
	static const struct { const char *codec; const char *input; bool valid; } cases[] =
	{
		{ "utf8", "", true },
		{ "utf8", "41 C3 A9", true },
		{ "utf8", "FF", false },
		{ "utf8", "C3 41", false },
		{ "ascii", "41 7F", true },
		{ "ascii", "41 80", false },
		{ "windows1252", "80 9F", true },
		{ "windows1252", "81", false },
		{ "jisx0208", "30 21", true },
		{ "jisx0208", "30", false },
		{ "iso2022jp", "1B 24 42 30 21 1B 28 42", true },
		{ "iso2022jp", "1B 28 42", true },
		{ "iso2022jp", "80", false },
	};
	for(const auto &c: cases)
	{
		std::unique_ptr<Codec> codec(create_codec(c.codec));
		EXPECT_EQ(c.valid, codec->detect(bytes(c.input))) << c.codec << ": " << c.input;
	}
}

// Runs codecs by name and writes what they produce as hex text, so that
// tables of cases read like the byte and code-point lists they check.
#ifndef KOV_TESTS_CODECS_CODEC_TEST_HELPERS_H_
#define KOV_TESTS_CODECS_CODEC_TEST_HELPERS_H_

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "kov/codecs/codec.h"

namespace CodecTest {

using Kov::Codecs::ErrorMode;

// "41 C3 A9" -> the bytes
inline std::string bytes(const std::string &hex)
{
	std::istringstream ss(hex);
	std::string result;
	unsigned b;
	while(ss >> std::hex >> b)
		result += static_cast<char>(b);
	return result;
}

// "41 20AC FFFFFFFF" -> the code points (the last one is -1)
inline Kov::Codecs::ustring chars(const std::string &hex)
{
	std::istringstream ss(hex);
	Kov::Codecs::ustring result;
	std::uint32_t c;
	while(ss >> std::hex >> c)
		result += static_cast<Kov::Codecs::UnicodeChar>(c);
	return result;
}

template<typename S, unsigned Width>
std::string hex(const S &str)
{
	std::string result;
	char buf[16];
	for(auto c: str)
	{
		std::snprintf(buf, sizeof(buf), "%0*X", Width, static_cast<unsigned>(c)&(Width==2 ? 0xFFu : 0xFFFFFFFFu));
		if(!result.empty())
			result += ' ';
		result += buf;
	}
	return result;
}

// The decoded code points as hex, or "!" and the message of a CodecError.
inline std::string decoded(const std::string &codec, const std::string &hex_bytes, ErrorMode mode)
{
	std::unique_ptr<Kov::Codecs::Codec> c(Kov::Codecs::create_codec(codec));
	std::unique_ptr<Kov::Codecs::Codec::Decoder> dec(c->create_decoder(mode));
	Kov::Codecs::ustring out;
	try
	{
		dec->decode(bytes(hex_bytes), out);
	}
	catch(const Kov::Codecs::CodecError &e)
	{
		return std::string("!")+e.what();
	}
	return hex<Kov::Codecs::ustring, 1>(out);
}

// The encoded and synced bytes as hex, or "!" and the message of a CodecError.
inline std::string encoded(const std::string &codec, const std::string &hex_chars, ErrorMode mode)
{
	std::unique_ptr<Kov::Codecs::Codec> c(Kov::Codecs::create_codec(codec));
	std::unique_ptr<Kov::Codecs::Codec::Encoder> enc(c->create_encoder(mode));
	std::string out;
	try
	{
		enc->encode(chars(hex_chars), out);
		enc->sync(out);
	}
	catch(const Kov::Codecs::CodecError &e)
	{
		return std::string("!")+e.what();
	}
	return hex<std::string, 2>(out);
}

// One text through a codec in each error mode.
struct Case
{
	const char *codec;
	const char *input;
	const char *thrown;
	const char *ignored;
	const char *transliterated;
};

// Runs every case in the three error modes through decoded or encoded.
template<std::size_t N>
void check(const Case (&cases)[N], std::string (*run)(const std::string &, const std::string &, ErrorMode))
{
	for(const Case &c: cases)
	{
		EXPECT_EQ(c.thrown, run(c.codec, c.input, Kov::Codecs::THROW_ON_ERROR)) << c.codec << ": " << c.input;
		EXPECT_EQ(c.ignored, run(c.codec, c.input, Kov::Codecs::IGNORE_ERRORS)) << c.codec << ": " << c.input;
		EXPECT_EQ(c.transliterated, run(c.codec, c.input, Kov::Codecs::TRANSLITERATE)) << c.codec << ": " << c.input;
	}
}

template<std::size_t N>
void check_decoding(const Case (&cases)[N])
{
	check(cases, decoded);
}

template<std::size_t N>
void check_encoding(const Case (&cases)[N])
{
	check(cases, encoded);
}

} // namespace CodecTest

#endif

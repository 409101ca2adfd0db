// Character codecs: conversion between byte strings in some encoding and
// strings of Unicode code points, under a choice of error handling.
#ifndef KOV_CODECS_CODEC_H_
#define KOV_CODECS_CODEC_H_

#include <cstdint>
#include <string>

#include "kov/core/exception.h"

namespace Kov {
namespace Codecs {

// A code point; -1 stands for no character.
typedef std::int32_t UnicodeChar;

typedef std::basic_string<UnicodeChar> ustring;

enum ErrorMode
{
	THROW_ON_ERROR,
	IGNORE_ERRORS,
	TRANSLITERATE
};

class CodecError: public Exception
{
public:
	explicit CodecError(const std::string &t): Exception(t) { }
	~CodecError() throw() override { }
};

class Codec
{
public:
	class Encoder
	{
	protected:
		ErrorMode err_mode;

		explicit Encoder(ErrorMode em): err_mode(em) { }
	public:
		virtual ~Encoder() { }

		virtual void encode_char(UnicodeChar, std::string &) = 0;
		virtual void encode(const ustring &, std::string &);

		// Completes a text, for encoders that keep a shift state.
		virtual void sync(std::string &) { }

		// Forgets any shift state without writing anything.
		virtual void reset() { }

	protected:
		virtual void transliterate(UnicodeChar, std::string &) = 0;

		void error(UnicodeChar, std::string &, const std::string &);
	};

	class Decoder
	{
	protected:
		ErrorMode err_mode;

		explicit Decoder(ErrorMode em): err_mode(em) { }
	public:
		virtual ~Decoder() { }

		// Decodes the character at i and moves i behind it.
		virtual UnicodeChar decode_char(const std::string &, std::string::const_iterator &i) = 0;
		virtual void decode(const std::string &, ustring &);
		virtual void reset() { }

	protected:
		UnicodeChar error(const std::string &);
	};

	virtual ~Codec() { }

	virtual Encoder *create_encoder(ErrorMode = THROW_ON_ERROR) const = 0;
	virtual Decoder *create_decoder(ErrorMode = THROW_ON_ERROR) const = 0;

	// Tells whether the whole text decodes without error.
	virtual bool detect(const std::string &) const;
};

// Base of codecs whose encoder and decoder are nested classes of their own.
template<typename C>
class StandardCodec: public Codec
{
public:
	Encoder *create_encoder(ErrorMode em = THROW_ON_ERROR) const override { return new typename C::Encoder(em); }
	Decoder *create_decoder(ErrorMode em = THROW_ON_ERROR) const override { return new typename C::Decoder(em); }
};

// Encodes a text with a new encoder of codec C.  A stateful encoder is
// synced, so the result is a complete text.
template<typename C>
std::string encode(const ustring &str)
{
	typename C::Encoder encoder(THROW_ON_ERROR);
	std::string result;
	encoder.encode(str, result);
	encoder.sync(result);
	return result;
}

template<typename C>
ustring decode(const std::string &str)
{
	typename C::Decoder decoder(THROW_ON_ERROR);
	ustring result;
	decoder.decode(str, result);
	return result;
}

// Makes a codec chosen by name; case, blanks and punctuation do not matter.
Codec *create_codec(const std::string &);

} // namespace Codecs
} // namespace Kov

#endif

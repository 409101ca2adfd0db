// Base of the codecs that turn every byte into at most one character of a
// table of their own.
#ifndef KOV_CODECS_SINGLE_BYTE_CODEC_H_
#define KOV_CODECS_SINGLE_BYTE_CODEC_H_

#include <cstddef>

#include "kov/codecs/codec.h"

namespace Kov {
namespace Codecs {

// C gives the mapping as static members: to_unicode (a byte to a code point,
// -1 where undefined), from_unicode (the reverse, -1 where there is no byte),
// the messages undefined and cannot_express, and optionally a transliterate
// of its own.
template<typename C>
class SingleByteCodec: public Codec
{
public:
	class Encoder: public Codec::Encoder
	{
	public:
		explicit Encoder(ErrorMode em = THROW_ON_ERROR): Codec::Encoder(em) { }

		void encode_char(UnicodeChar ch, std::string &buf) override
		{
			int b = C::from_unicode(ch);
			if(b<0)
				error(ch, buf, C::cannot_express);
			else
				buf += static_cast<char>(b);
		}

	protected:
		void transliterate(UnicodeChar ch, std::string &buf) override { C::transliterate(ch, buf); }
	};

	class Decoder: public Codec::Decoder
	{
	public:
		explicit Decoder(ErrorMode em = THROW_ON_ERROR): Codec::Decoder(em) { }

		UnicodeChar decode_char(const std::string &str, std::string::const_iterator &i) override
		{
			if(i==str.end())
				return error("No input");
			UnicodeChar ch = C::to_unicode(static_cast<unsigned char>(*i++));
			if(ch<0)
				return error(C::undefined);
			return ch;
		}
	};

	Encoder *create_encoder(ErrorMode em = THROW_ON_ERROR) const override { return new Encoder(em); }
	Decoder *create_decoder(ErrorMode em = THROW_ON_ERROR) const override { return new Decoder(em); }

	static void transliterate(UnicodeChar, std::string &buf) { buf += '?'; }
};

enum PairColumn
{
	CODE_POINT,
	BYTE
};

// Maps a key through a table of (code point, byte) pairs that overrides an
// identity mapping.  A key that the table moves elsewhere gives -1.
template<std::size_t N>
int lookup_pair(const int (&table)[N][2], int key, PairColumn column)
{
	unsigned from = (column==CODE_POINT ? 0 : 1);
	for(const auto &pair: table)
	{
		if(pair[from]==key)
			return pair[1-from];
		if(pair[1-from]==key)
			return -1;
	}
	return key;
}

} // namespace Codecs
} // namespace Kov

#endif

// The ISO-8859-1 (Latin-1) codec: every byte is the code point of the same value.
#ifndef KOV_CODECS_ISO88591_H_
#define KOV_CODECS_ISO88591_H_

#include "kov/codecs/codec.h"

namespace Kov {
namespace Codecs {

class Iso88591: public StandardCodec<Iso88591>
{
public:
	class Encoder: public Codec::Encoder
	{
	public:
		explicit Encoder(ErrorMode em = THROW_ON_ERROR): Codec::Encoder(em) { }

		void encode_char(UnicodeChar, std::string &) override;
	protected:
		void transliterate(UnicodeChar, std::string &) override;
	};

	class Decoder: public Codec::Decoder
	{
	public:
		explicit Decoder(ErrorMode em = THROW_ON_ERROR): Codec::Decoder(em) { }

		UnicodeChar decode_char(const std::string &, std::string::const_iterator &) override;
	};
};

} // namespace Codecs
} // namespace Kov

#endif

// The JIS X 0201 codec: ASCII with the yen sign and overline, and halfwidth katakana in the upper half.
#ifndef KOV_CODECS_JIS_X0201_H_
#define KOV_CODECS_JIS_X0201_H_

#include "kov/codecs/codec.h"

namespace Kov {
namespace Codecs {

class JisX0201: public StandardCodec<JisX0201>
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

// The Finnish national variant of ISO 646: 7-bit ASCII with nine letters in place of brackets and such.
#ifndef KOV_CODECS_ISO646_FI_H_
#define KOV_CODECS_ISO646_FI_H_

#include "kov/codecs/codec.h"

namespace Kov {
namespace Codecs {

class Iso646Fi: public StandardCodec<Iso646Fi>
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

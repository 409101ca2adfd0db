// The ISO-8859-15 (Latin-9) codec: Latin-1 with eight positions replaced, the euro sign among them.
#ifndef KOV_CODECS_ISO885915_H_
#define KOV_CODECS_ISO885915_H_

#include "kov/codecs/codec.h"

namespace Kov {
namespace Codecs {

class Iso885915: public StandardCodec<Iso885915>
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

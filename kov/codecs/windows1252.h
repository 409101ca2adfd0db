// The Windows-1252 codec: Latin-1 with printable characters in place of the C1 controls.
#ifndef KOV_CODECS_WINDOWS1252_H_
#define KOV_CODECS_WINDOWS1252_H_

#include "kov/codecs/codec.h"

namespace Kov {
namespace Codecs {

class Windows1252: public StandardCodec<Windows1252>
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

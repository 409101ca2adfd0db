// The UTF-8 codec, the encoding of all text inside the engine.
#ifndef KOV_CODECS_UTF8_H_
#define KOV_CODECS_UTF8_H_

#include "kov/codecs/codec.h"

namespace Kov {
namespace Codecs {

class Utf8: public StandardCodec<Utf8>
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

	// The text with every byte that does not belong to a well-formed
	// character written as \xHH, so that it can be shown; valid text comes
	// back unchanged.
	static std::string escape_invalid(const std::string &);
};

} // namespace Codecs
} // namespace Kov

#endif

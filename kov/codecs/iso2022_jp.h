// The ISO-2022-JP codec: ASCII, JIS X 0201 Roman and JIS X 0208 in one 7-bit
// stream, switched by escape sequences.
#ifndef KOV_CODECS_ISO2022_JP_H_
#define KOV_CODECS_ISO2022_JP_H_

#include <memory>

#include "kov/codecs/codec.h"

namespace Kov {
namespace Codecs {

class Iso2022Jp: public StandardCodec<Iso2022Jp>
{
public:
	enum Mode
	{
		ASCII,
		JISX0201,
		JISX0208
	};

	class Encoder: public Codec::Encoder
	{
	private:
		unsigned mode = ASCII;

	public:
		explicit Encoder(ErrorMode em = THROW_ON_ERROR): Codec::Encoder(em) { }

		void encode_char(UnicodeChar, std::string &) override;

		// Returns to ASCII; call once after the last character of a text.
		void sync(std::string &) override;
		void reset() override;

		// Writes the escape sequence of a mode.
		void switch_mode(unsigned, std::string &);

		unsigned get_mode() const { return mode; }

	protected:
		void transliterate(UnicodeChar, std::string &) override;
	};

	class Decoder: public Codec::Decoder
	{
	private:
		unsigned mode = ASCII;
		std::unique_ptr<Codec::Decoder> mode_decoder;

	public:
		explicit Decoder(ErrorMode = THROW_ON_ERROR);

		UnicodeChar decode_char(const std::string &, std::string::const_iterator &) override;
		void reset() override;
		virtual void switch_mode(unsigned);

		unsigned get_mode() const { return mode; }
	};
};

} // namespace Codecs
} // namespace Kov

#endif

// The JIS X 0208 codec: two bytes of 0x21 to 0x7E per character, row and cell of the kanji table.
#ifndef KOV_CODECS_JIS_X0208_H_
#define KOV_CODECS_JIS_X0208_H_

#include <cstdint>

#include "kov/codecs/codec.h"

namespace Kov {
namespace Codecs {

class JisX0208: public StandardCodec<JisX0208>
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

// Row and cell, each 1 to 94, of a JIS X 0208 character; row 0 for none.
struct Kuten
{
	unsigned short ku = 0;
	unsigned short ten = 0;

	explicit operator bool() const { return ku!=0; }
};

// The code point of a row and cell, 0 where none is assigned.
UnicodeChar jisx0208_to_ucs(const Kuten &);

// The row and cell of a code point, or an empty Kuten.
Kuten ucs_to_jisx0208(UnicodeChar);

// Row r and cell c at (r-1)*94+(c-1), 0 where unassigned.
extern const unsigned short jisx0208_to_ucs_table[94*94];

// The code point in the low 16 bits, the cell in bits 16-23, the row in bits
// 24-31; sorted by code point.
extern const std::uint32_t ucs_to_jisx0208_table[];
extern const unsigned ucs_to_jisx0208_table_size;

} // namespace Codecs
} // namespace Kov

#endif

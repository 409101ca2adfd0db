/*
 * Converts JIS X 0208 codes through two tables: a dense row-by-cell array for decoding and a list
 * sorted by code point, searched by bisection, for encoding. The encoder and decoder add or remove
 * 0x20 on each byte to get row and cell.
 */
#include "kov/codecs/jis_x0208.h"

#include <algorithm>

namespace Kov {
namespace Codecs {

void JisX0208::Encoder::encode_char(UnicodeChar ch, std::string &buf)
{
	if(Kuten jis = ucs_to_jisx0208(ch))
	{
		buf += static_cast<char>(jis.ku+0x20);
		buf += static_cast<char>(jis.ten+0x20);
	}
	else
		error(ch, buf, "Can't express character in JIS X 0208");
}

void JisX0208::Encoder::transliterate(UnicodeChar, std::string &buf)
{
	// Row 1 cell 9, the fullwidth question mark
	buf += "\x21\x29";
}

UnicodeChar JisX0208::Decoder::decode_char(const std::string &str, std::string::const_iterator &i)
{
	if(i==str.end())
		return error("No input");
	// A lone final byte is consumed as well, so the caller's loop ends.
	if(str.end()-i<2)
	{
		i = str.end();
		return error("Incomplete JIS X 0208 character");
	}

	Kuten jis;
	// Bytes under 0x21 wrap to large unsigned values, which jisx0208_to_ucs rejects as out of
	// range.
	jis.ku = static_cast<unsigned char>(*i++)-0x20;
	jis.ten = static_cast<unsigned char>(*i++)-0x20;
	if(UnicodeChar ch = jisx0208_to_ucs(jis))
		return ch;
	return error("Undefined JIS X 0208 character");
}


UnicodeChar jisx0208_to_ucs(const Kuten &jis)
{
	if(jis.ku<1 || jis.ku>94 || jis.ten<1 || jis.ten>94)
		return 0;
	// Row 1 cell 1 is index 0; row 2 cell 1 is index 94.
	return jisx0208_to_ucs_table[(jis.ku-1)*94+(jis.ten-1)];
}

Kuten ucs_to_jisx0208(UnicodeChar ch)
{
	Kuten result;
	// The table holds only 16 bits of code point, so larger values, and negatives through the
	// cast, cannot match.
	if(static_cast<std::uint32_t>(ch)>0xFFFF)
		return result;

	const std::uint32_t *begin = ucs_to_jisx0208_table;
	const std::uint32_t *end = begin+ucs_to_jisx0208_table_size;
	// Compares only the low 16 bits, the key the table is sorted by.
	const std::uint32_t *j = std::lower_bound(begin, end, static_cast<std::uint32_t>(ch),
		[](std::uint32_t entry, std::uint32_t code) { return (entry&0xFFFF)<code; });
	if(j!=end && (*j&0xFFFF)==static_cast<std::uint32_t>(ch))
	{
		result.ku = *j>>24;
		result.ten = (*j>>16)&0xFF;
	}
	return result;
}

} // namespace Codecs
} // namespace Kov

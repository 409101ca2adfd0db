#include "kov/codecs/iso885915.h"

#include "kov/codecs/codec_utils.h"

namespace Kov {
namespace Codecs {

namespace {

// Where ISO-8859-15 differs from ISO-8859-1.
const int table[8][2] =
{
	{ 0x0152, 0xBC },
	{ 0x0153, 0xBD },
	{ 0x0160, 0xA6 },
	{ 0x0161, 0xA8 },
	{ 0x0178, 0xBE },
	{ 0x017D, 0xB4 },
	{ 0x017E, 0xB8 },
	{ 0x20AC, 0xA4 }
};

} // namespace

void Iso885915::Encoder::encode_char(UnicodeChar ch, std::string &buf)
{
	int c = lookup_pair(table, ch, CODE_POINT);
	if(static_cast<unsigned>(c)>0xFF)
		error(ch, buf, "Can't express character in ISO-8859-15");
	else
		buf += static_cast<char>(c);
}

void Iso885915::Encoder::transliterate(UnicodeChar, std::string &buf)
{
	buf += '?';
}

UnicodeChar Iso885915::Decoder::decode_char(const std::string &str, std::string::const_iterator &i)
{
	if(i==str.end())
		return error("No input");

	int c = lookup_pair(table, static_cast<unsigned char>(*i++), BYTE);
	if(c==-1)
		return error("Undefined ISO-8859-15 character");
	return c;
}

} // namespace Codecs
} // namespace Kov

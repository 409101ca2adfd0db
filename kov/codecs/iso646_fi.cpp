#include "kov/codecs/iso646_fi.h"

#include "kov/codecs/codec_utils.h"

namespace Kov {
namespace Codecs {

namespace {

// Where the Finnish variant differs from ASCII.
const int table[9][2] =
{
	{ 0x00C4, 0x5B },
	{ 0x00C5, 0x5D },
	{ 0x00D6, 0x5C },
	{ 0x00DC, 0x5E },
	{ 0x00E4, 0x7B },
	{ 0x00E5, 0x7D },
	{ 0x00E9, 0x60 },
	{ 0x00F6, 0x7C },
	{ 0x00FC, 0x7E }
};

} // namespace

void Iso646Fi::Encoder::encode_char(UnicodeChar ch, std::string &buf)
{
	int c = lookup_pair(table, ch, CODE_POINT);
	if(static_cast<unsigned>(c)>0x7F)
		error(ch, buf, "Can't express character in ISO-646-FI");
	else
		buf += static_cast<char>(c);
}

void Iso646Fi::Encoder::transliterate(UnicodeChar, std::string &buf)
{
	buf += '?';
}

UnicodeChar Iso646Fi::Decoder::decode_char(const std::string &str, std::string::const_iterator &i)
{
	if(i==str.end())
		return error("No input");

	unsigned char b = *i++;
	int c = (b<0x80 ? lookup_pair(table, b, BYTE) : -1);
	if(c==-1)
		return error("Undefined ISO-646-FI character");
	return c;
}

} // namespace Codecs
} // namespace Kov

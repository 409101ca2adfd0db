#include "kov/codecs/jis_x0201.h"

namespace Kov {
namespace Codecs {

void JisX0201::Encoder::encode_char(UnicodeChar ch, std::string &buf)
{
	std::uint32_t c = ch;
	if(c<0x80 && c!=0x5C && c!=0x7E)
		buf += static_cast<char>(c);
	else if(c==0xA5)
		buf += '\x5C';
	else if(c==0x203E)
		buf += '\x7E';
	else if(c>=0xFF61 && c<=0xFF9F)
		buf += static_cast<char>(c-0xFEC0);
	else
		error(ch, buf, "Can't express character in JIS X 0201");
}

void JisX0201::Encoder::transliterate(UnicodeChar, std::string &buf)
{
	buf += '?';
}

UnicodeChar JisX0201::Decoder::decode_char(const std::string &str, std::string::const_iterator &i)
{
	if(i==str.end())
		return error("No input");

	unsigned char b = *i++;
	if(b==0x5C)
		return 0xA5;
	if(b==0x7E)
		return 0x203E;
	if(b<0x80)
		return b;
	if(b>=0xA1 && b<=0xDF)
		return b+0xFEC0;
	return error("Undefined JIS X 0201 character");
}

} // namespace Codecs
} // namespace Kov

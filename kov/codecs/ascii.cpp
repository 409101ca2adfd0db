#include "kov/codecs/ascii.h"

namespace Kov {
namespace Codecs {

void Ascii::Encoder::encode_char(UnicodeChar ch, std::string &buf)
{
	if(static_cast<std::uint32_t>(ch)<0x80)
		buf += static_cast<char>(ch);
	else
		error(ch, buf, "Can't express character in ASCII");
}

void Ascii::Encoder::transliterate(UnicodeChar ch, std::string &buf)
{
	// The plain letters of U+00C0 to U+00FF; two-letter forms are spelled out below.
	static const char latin1[] = "AAAAAA?CEEEEIIIIDNOOOOOxOUUUUYT?aaaaaa?ceeeeiiiidnooooo/ouuuuyty";

	if(ch==0xC6)
		buf += "AE";
	else if(ch==0xDF)
		buf += "ss";
	else if(ch==0xE6)
		buf += "ae";
	else if(ch>=0xC0 && ch<=0xFF)
		buf += latin1[ch-0xC0];
	else
		buf += '?';
}

UnicodeChar Ascii::Decoder::decode_char(const std::string &str, std::string::const_iterator &i)
{
	if(i==str.end())
		return error("No input");

	unsigned char b = *i++;
	if(b<0x80)
		return b;
	return error("Undefined ASCII character");
}

} // namespace Codecs
} // namespace Kov

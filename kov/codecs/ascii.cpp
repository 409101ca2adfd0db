#include "kov/codecs/ascii.h"

namespace Kov {
namespace Codecs {

UnicodeChar Ascii::to_unicode(unsigned char b)
{
	return b<0x80 ? b : -1;
}

int Ascii::from_unicode(UnicodeChar ch)
{
	return static_cast<std::uint32_t>(ch)<0x80 ? ch : -1;
}

void Ascii::transliterate(UnicodeChar ch, std::string &buf)
{
	// The plain letters of U+00C0 to U+00FF; the two-letter ones are spelled out below.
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

} // namespace Codecs
} // namespace Kov

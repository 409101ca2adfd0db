/*
 * Converts between JIS X 0201 bytes and code points by arithmetic alone.
 */
#include "kov/codecs/jis_x0201.h"

namespace Kov {
namespace Codecs {

UnicodeChar JisX0201::to_unicode(unsigned char b)
{
	if(b==0x5C)
		return 0xA5;
	if(b==0x7E)
		return 0x203E;
	if(b<0x80)
		return b;
	// Halfwidth katakana: 0xA1 plus 0xFEC0 is U+FF61, and 0xDF gives U+FF9F.
	if(b>=0xA1 && b<=0xDF)
		return b+0xFEC0;
	return -1;
}

int JisX0201::from_unicode(UnicodeChar ch)
{
	std::uint32_t c = ch;
	if(c<0x80 && c!=0x5C && c!=0x7E)
		return c;
	if(c==0xA5)
		return 0x5C;
	if(c==0x203E)
		return 0x7E;
	if(c>=0xFF61 && c<=0xFF9F)
		return c-0xFEC0;
	return -1;
}

} // namespace Codecs
} // namespace Kov

#include "kov/codecs/windows1252.h"

namespace Kov {
namespace Codecs {

namespace {

// Bytes 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
const unsigned short table[32] =
{
	0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
	0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,
	0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
	0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178
};

} // namespace

UnicodeChar Windows1252::to_unicode(unsigned char b)
{
	if(b<0x80 || b>=0xA0)
		return b;
	return table[b-0x80] ? table[b-0x80] : -1;
}

int Windows1252::from_unicode(UnicodeChar ch)
{
	std::uint32_t c = ch;
	if(c<0x80 || (c>=0xA0 && c<0x100))
		return c;
	for(unsigned i = 0; i<32; ++i)
		if(table[i]==c)
			return 0x80+i;
	return -1;
}

} // namespace Codecs
} // namespace Kov

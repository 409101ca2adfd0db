#include "kov/codecs/iso646_fi.h"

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

UnicodeChar Iso646Fi::to_unicode(unsigned char b)
{
	return b<0x80 ? lookup_pair(table, b, BYTE) : -1;
}

int Iso646Fi::from_unicode(UnicodeChar ch)
{
	int b = lookup_pair(table, ch, CODE_POINT);
	return static_cast<unsigned>(b)<0x80 ? b : -1;
}

} // namespace Codecs
} // namespace Kov

/*
 * Maps ISO-8859-15 through an eight-pair table laid over an identity mapping.
 */
#include "kov/codecs/iso885915.h"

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

UnicodeChar Iso885915::to_unicode(unsigned char b)
{
	// Byte 0xA4 gives U+20AC, while U+00A4 gets -1 from the reverse lookup, because the table took
	// its byte.
	return lookup_pair(table, b, BYTE);
}

int Iso885915::from_unicode(UnicodeChar ch)
{
	int b = lookup_pair(table, ch, CODE_POINT);
	// The cast folds -1 and every value of 256 or more into one test.
	return static_cast<unsigned>(b)<0x100 ? b : -1;
}

} // namespace Codecs
} // namespace Kov

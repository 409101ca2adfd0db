/*
 * Maps Latin-1 bytes straight to code points, refusing code points of 256 or more.
 */
#include "kov/codecs/iso88591.h"

namespace Kov {
namespace Codecs {

UnicodeChar Iso88591::to_unicode(unsigned char b)
{
	return b;
}

int Iso88591::from_unicode(UnicodeChar ch)
{
	return static_cast<std::uint32_t>(ch)<0x100 ? ch : -1;
}

} // namespace Codecs
} // namespace Kov

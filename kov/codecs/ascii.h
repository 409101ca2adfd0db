// The 7-bit ASCII codec.  Its transliteration turns Latin-1 letters into
// plain letters.
#ifndef KOV_CODECS_ASCII_H_
#define KOV_CODECS_ASCII_H_

#include "kov/codecs/single_byte_codec.h"

namespace Kov {
namespace Codecs {

class Ascii: public SingleByteCodec<Ascii>
{
public:
	static constexpr const char *undefined = "Undefined ASCII character";
	static constexpr const char *cannot_express = "Can't express character in ASCII";

	static UnicodeChar to_unicode(unsigned char);
	static int from_unicode(UnicodeChar);
	static void transliterate(UnicodeChar, std::string &);
};

} // namespace Codecs
} // namespace Kov

#endif

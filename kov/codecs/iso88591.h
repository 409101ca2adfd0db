// The ISO-8859-1 (Latin-1) codec: every byte is the code point of the same
// value.
#ifndef KOV_CODECS_ISO88591_H_
#define KOV_CODECS_ISO88591_H_

#include "kov/codecs/single_byte_codec.h"

namespace Kov {
namespace Codecs {

class Iso88591: public SingleByteCodec<Iso88591>
{
public:
	static constexpr const char *undefined = "Undefined ISO-8859-1 character";
	static constexpr const char *cannot_express = "Can't express character in ISO-8859-1";

	static UnicodeChar to_unicode(unsigned char);
	static int from_unicode(UnicodeChar);
};

} // namespace Codecs
} // namespace Kov

#endif

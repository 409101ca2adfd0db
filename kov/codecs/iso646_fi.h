// The Finnish variant of ISO 646: 7-bit ASCII with nine letters in place of
// brackets and such.
#ifndef KOV_CODECS_ISO646_FI_H_
#define KOV_CODECS_ISO646_FI_H_

#include "kov/codecs/single_byte_codec.h"

namespace Kov {
namespace Codecs {

class Iso646Fi: public SingleByteCodec<Iso646Fi>
{
public:
	static constexpr const char *undefined = "Undefined ISO-646-FI character";
	static constexpr const char *cannot_express = "Can't express character in ISO-646-FI";

	static UnicodeChar to_unicode(unsigned char);
	static int from_unicode(UnicodeChar);
};

} // namespace Codecs
} // namespace Kov

#endif

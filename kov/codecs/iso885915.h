// The ISO-8859-15 (Latin-9) codec: Latin-1 with eight positions replaced, the
// euro sign among them.
#ifndef KOV_CODECS_ISO885915_H_
#define KOV_CODECS_ISO885915_H_

#include "kov/codecs/single_byte_codec.h"

namespace Kov {
namespace Codecs {

class Iso885915: public SingleByteCodec<Iso885915>
{
public:
	static constexpr const char *undefined = "Undefined ISO-8859-15 character";
	static constexpr const char *cannot_express = "Can't express character in ISO-8859-15";

	static UnicodeChar to_unicode(unsigned char);
	static int from_unicode(UnicodeChar);
};

} // namespace Codecs
} // namespace Kov

#endif

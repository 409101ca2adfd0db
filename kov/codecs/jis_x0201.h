// The JIS X 0201 codec: ASCII with the yen sign and overline, and halfwidth
// katakana in the upper half.
#ifndef KOV_CODECS_JIS_X0201_H_
#define KOV_CODECS_JIS_X0201_H_

#include "kov/codecs/single_byte_codec.h"

namespace Kov {
namespace Codecs {

class JisX0201: public SingleByteCodec<JisX0201>
{
public:
	static constexpr const char *undefined = "Undefined JIS X 0201 character";
	static constexpr const char *cannot_express = "Can't express character in JIS X 0201";

	static UnicodeChar to_unicode(unsigned char);
	static int from_unicode(UnicodeChar);
};

} // namespace Codecs
} // namespace Kov

#endif

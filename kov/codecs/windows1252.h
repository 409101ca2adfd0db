// The Windows-1252 codec: Latin-1 with printable characters in place of the
// C1 controls.
#ifndef KOV_CODECS_WINDOWS1252_H_
#define KOV_CODECS_WINDOWS1252_H_

#include "kov/codecs/single_byte_codec.h"

namespace Kov {
namespace Codecs {

class Windows1252: public SingleByteCodec<Windows1252>
{
public:
	static constexpr const char *undefined = "Undefined Windows-1252 character";
	static constexpr const char *cannot_express = "Can't express character in Windows-1252";

	static UnicodeChar to_unicode(unsigned char);
	static int from_unicode(UnicodeChar);
};

} // namespace Codecs
} // namespace Kov

#endif

#include "kov/codecs/iso88591.h"

namespace Kov {
namespace Codecs {

void Iso88591::Encoder::encode_char(UnicodeChar ch, std::string &buf)
{
	if(static_cast<std::uint32_t>(ch)<0x100)
		buf += static_cast<char>(ch);
	else
		error(ch, buf, "Can't express character in ISO-8859-1");
}

void Iso88591::Encoder::transliterate(UnicodeChar, std::string &buf)
{
	buf += '?';
}

UnicodeChar Iso88591::Decoder::decode_char(const std::string &str, std::string::const_iterator &i)
{
	if(i==str.end())
		return error("No input");

	return static_cast<unsigned char>(*i++);
}

} // namespace Codecs
} // namespace Kov

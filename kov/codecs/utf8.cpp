/*
 * Encodes code points as UTF-8 and decodes it strictly, rejecting stray tail bytes, cut-off
 * sequences, overlong forms and values past U+10FFFF. escape_invalid runs the decoder in ignoring
 * mode to find the bytes that do not decode and writes each one as a hex escape.
 */
#include "kov/codecs/utf8.h"

namespace Kov {
namespace Codecs {

void Utf8::Encoder::encode_char(UnicodeChar ch, std::string &buf)
{
	std::uint32_t c = ch;
	if(c>0x10FFFF)
		error(ch, buf, "Can't express character in UTF-8");
	else if(c<0x80)
		buf += static_cast<char>(c);
	else
	{
		static const unsigned char lead[5] = { 0, 0, 0xC0, 0xE0, 0xF0 };
		// Example: U+20AC takes 3 bytes, lead 0xE0|0x2 = 0xE2, then 0x82 and 0xAC.
		unsigned bytes = (c<0x800 ? 2 : c<0x10000 ? 3 : 4);
		buf += static_cast<char>(lead[bytes] | (c>>((bytes-1)*6)));
		for(unsigned i = bytes-1; i--;)
			buf += static_cast<char>(0x80 | ((c>>(i*6))&0x3F));
	}
}

void Utf8::Encoder::transliterate(UnicodeChar, std::string &buf)
{
	buf += "\xEF\xBF\xBD";
}

UnicodeChar Utf8::Decoder::decode_char(const std::string &str, std::string::const_iterator &i)
{
	if(i==str.end())
		return error("No input");

	unsigned char b = *i;
	if((b&0xC0)==0x80)
	{
		++i;
		return error("UTF-8 tail byte found when expecting head");
	}
	++i;
	if(b<0x80)
		return b;

	unsigned bytes = 1;
	// Counts the leading one bits: 0xE2 gives 3, 0xFF gives 8.
	while(bytes<8 && (b&(0x80>>bytes)))
		++bytes;
	// Wide enough that seven- and eight-byte sequences cannot wrap.
	std::uint64_t value = b&(0x7F>>bytes);
	for(unsigned j = 1; j<bytes; ++j)
	{
		if(i==str.end())
			return error("Incomplete UTF-8 character at end of input");
		unsigned char t = *i;
		// The offending byte is not consumed, so it can start the next character.
		if((t&0xC0)!=0x80)
			return error("Incomplete UTF-8 character");
		value = (value<<6) | (t&0x3F);
		++i;
	}

	// The smallest value each length may carry; C0 80 decodes to 0, below 0x80, and is rejected.
	static const std::uint64_t shortest[9] = { 0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000, 0x80000000, 1ULL<<36 };
	if(value<shortest[bytes])
		return error("Denormalized UTF-8 multibyte sequence");
	if(value>0x10FFFF)
		return error("Invalid Unicode code point");
	return value;
}

std::string Utf8::escape_invalid(const std::string &str)
{
	static const char hex[] = "0123456789ABCDEF";
	Decoder dec(IGNORE_ERRORS);
	std::string result;
	result.reserve(str.size());
	for(auto i = str.begin(); i!=str.end();)
	{
		auto start = i;
		// With errors ignored, -1 marks a failure; any other value is a whole character, copied as
		// its original bytes.
		if(dec.decode_char(str, i)>=0)
			result.append(start, i);
		else
		{
			// Only the first byte is given up; what follows may begin a
			// character of its own.
			unsigned char b = *start;
			result += "\\x";
			result += hex[b>>4];
			result += hex[b&15];
			i = start+1;
		}
	}
	return result;
}

} // namespace Codecs
} // namespace Kov

/*
 * Holds the shared loops of the base encoder and decoder, the error policy they fall back on, a
 * trial decode that tells whether a text fits a codec, and the factory that picks a codec by name.
 * Subclasses supply per-character work; encode and decode walk a whole text through encode_char
 * and decode_char, which call error, and err_mode then decides whether to throw, drop the
 * character or substitute.
 */
#include "kov/codecs/codec.h"

#include <memory>

#include "kov/codecs/ascii.h"
#include "kov/codecs/iso2022_jp.h"
#include "kov/codecs/iso646_fi.h"
#include "kov/codecs/iso88591.h"
#include "kov/codecs/iso885915.h"
#include "kov/codecs/jis_x0201.h"
#include "kov/codecs/jis_x0208.h"
#include "kov/codecs/utf8.h"
#include "kov/codecs/windows1252.h"

namespace Kov {
namespace Codecs {

void Codec::Encoder::encode(const ustring &str, std::string &buf)
{
	for(UnicodeChar c: str)
		encode_char(c, buf);
}

// In TRANSLITERATE mode the subclass writes its own substitute bytes, such as '?' in the
// single-byte codecs.
void Codec::Encoder::error(UnicodeChar ch, std::string &buf, const std::string &msg)
{
	switch(err_mode)
	{
	case IGNORE_ERRORS:
		return;
	case TRANSLITERATE:
		transliterate(ch, buf);
		return;
	default:
		throw CodecError(msg);
	}
}


void Codec::Decoder::decode(const std::string &str, ustring &buf)
{
	for(auto i = str.begin(); i!=str.end();)
	{
		UnicodeChar c = decode_char(str, i);
		// -1 marks a dropped character or bytes that yielded none, such as ISO-2022-JP escapes; it
		// is never stored.
		if(c!=-1)
			buf += c;
	}
}

UnicodeChar Codec::Decoder::error(const std::string &msg)
{
	switch(err_mode)
	{
	case IGNORE_ERRORS:
		return -1;
	case TRANSLITERATE:
		return 0xFFFE;
	default:
		throw CodecError(msg);
	}
}


bool Codec::detect(const std::string &str) const
{
	// Throwing mode, so the first bad character ends the trial; the unique_ptr frees the decoder
	// on both exits.
	std::unique_ptr<Decoder> decoder(create_decoder(THROW_ON_ERROR));
	try
	{
		for(auto i = str.begin(); i!=str.end();)
			decoder->decode_char(str, i);
	}
	catch(const CodecError &)
	{
		return false;
	}
	return true;
}


Codec *create_codec(const std::string &n)
{
	std::string name;
	// Only letters and digits stay, folded to lower case: "ISO-8859-1" and "iso_8859_1" both
	// become iso88591.
	for(char c: n)
	{
		if((c>='0' && c<='9') || (c>='a' && c<='z'))
			name += c;
		else if(c>='A' && c<='Z')
			name += static_cast<char>(c+('a'-'A'));
	}

	if(name=="ascii")
		return new Ascii;
	if(name=="iso2022jp")
		return new Iso2022Jp;
	if(name=="iso646fi")
		return new Iso646Fi;
	if(name=="iso88591" || name=="latin1")
		return new Iso88591;
	if(name=="iso885915" || name=="latin9")
		return new Iso885915;
	if(name=="jisx0201")
		return new JisX0201;
	if(name=="jisx0208")
		return new JisX0208;
	if(name=="utf8")
		return new Utf8;
	if(name=="windows1252")
		return new Windows1252;
	throw InvalidParameterValue("Unknown string codec");
}

} // namespace Codecs
} // namespace Kov

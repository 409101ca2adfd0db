/*
 * Encodes and decodes ISO-2022-JP by keeping a current mode on each side. The encoder picks, per
 * character, a mode that can express it, writing an escape only when the mode changes, and sync
 * returns to ASCII so a text ends there. The decoder reads escapes to switch mode, and each switch
 * replaces the sub-decoder that turns the following bytes into characters.
 */
#include "kov/codecs/iso2022_jp.h"

#include "kov/codecs/ascii.h"
#include "kov/codecs/jis_x0201.h"
#include "kov/codecs/jis_x0208.h"

namespace Kov {
namespace Codecs {

void Iso2022Jp::Encoder::encode_char(UnicodeChar ch, std::string &buf)
{
	// Example: 'A' after a kanji writes ESC ( B then 0x41; after a yen sign it writes only 0x41.
	if(ch>=0 && ch<0x80 && ch!=0x5C && ch!=0x7E)
	{
		// JIS X 0201 Roman agrees with ASCII everywhere else.
		if(mode==JISX0208)
			switch_mode(ASCII, buf);
		buf += static_cast<char>(ch);
	}
	else if(ch==0x5C || ch==0x7E)
	{
		// Backslash and tilde differ in JIS X 0201 Roman, so they need ASCII itself.
		if(mode!=ASCII)
			switch_mode(ASCII, buf);
		buf += static_cast<char>(ch);
	}
	else if(ch==0xA5 || ch==0x203E)
	{
		if(mode!=JISX0201)
			switch_mode(JISX0201, buf);
		// The yen sign and overline take the bytes that ASCII gives to backslash and tilde.
		buf += (ch==0xA5 ? '\x5C' : '\x7E');
	}
	else if(Kuten jis = ucs_to_jisx0208(ch))
	{
		if(mode!=JISX0208)
			switch_mode(JISX0208, buf);
		// Row and cell 1 to 94 become bytes 0x21 to 0x7E; row 4 cell 2 gives 0x24 0x22.
		buf += static_cast<char>(jis.ku+0x20);
		buf += static_cast<char>(jis.ten+0x20);
	}
	else
		error(ch, buf, "Can't express character in ISO-2022-JP");
}

void Iso2022Jp::Encoder::sync(std::string &buf)
{
	if(mode!=ASCII)
		switch_mode(ASCII, buf);
}

void Iso2022Jp::Encoder::reset()
{
	mode = ASCII;
}

void Iso2022Jp::Encoder::switch_mode(unsigned m, std::string &buf)
{
	switch(m)
	{
	case ASCII: buf += "\033(B"; break;
	case JISX0201: buf += "\033(J"; break;
	case JISX0208: buf += "\033$B"; break;
	default: throw CodecError("WTF?  Invalid mode in Iso2022Jp::Encoder::switch_mode");
	}
	mode = m;
}

void Iso2022Jp::Encoder::transliterate(UnicodeChar, std::string &buf)
{
	// The '?' means a question mark only in ASCII, so the mode goes back first.
	if(mode!=ASCII)
		switch_mode(ASCII, buf);
	buf += '?';
}


Iso2022Jp::Decoder::Decoder(ErrorMode em):
	Codec::Decoder(em),
	mode_decoder(new Ascii::Decoder)
{ }

UnicodeChar Iso2022Jp::Decoder::decode_char(const std::string &str, std::string::const_iterator &i)
{
	if(i==str.end())
		return error("No input");

	while(i!=str.end())
	{
		if(*i!='\033')
		{
			if(!mode_decoder)
				throw CodecError("WTF?  No sub-decoder for Iso2022Jp::Decoder");
			// The current mode's sub-decoder reads the byte and moves i.
			return mode_decoder->decode_char(str, i);
		}

		// Every escape we know is ESC and two bytes; anything else is not ours.
		std::size_t left = str.end()-i-1;
		// Missing bytes read as 0, which matches no escape, so a cut-off escape falls to the
		// lone-ESC case.
		char intro = (left>=1 ? i[1] : 0);
		char last = (left>=2 ? i[2] : 0);
		int m = -1;
		if(intro=='$' && (last=='B' || last=='@'))
			m = JISX0208;
		else if(intro=='(' && last=='B')
			m = ASCII;
		else if(intro=='(' && last=='J')
			m = JISX0201;

		if(m<0)
		{
			// An ESC that starts nothing known is a character of its own.
			++i;
			return 0x1B;
		}
		// The loop goes on rather than returning, since several escapes may come before the next
		// character.
		switch_mode(m);
		i += 3;
	}

	// Only escapes were left.
	return -1;
}

void Iso2022Jp::Decoder::reset()
{
	mode_decoder.reset(new Ascii::Decoder);
	mode = ASCII;
}

void Iso2022Jp::Decoder::switch_mode(unsigned m)
{
	// A mode other than the three leaves mode_decoder empty, and decode_char then throws at the
	// next non-escape byte.
	mode_decoder.reset();
	mode = m;
	if(m==ASCII)
		mode_decoder.reset(new Ascii::Decoder);
	else if(m==JISX0201)
		mode_decoder.reset(new JisX0201::Decoder);
	else if(m==JISX0208)
		mode_decoder.reset(new JisX0208::Decoder);
}

} // namespace Codecs
} // namespace Kov

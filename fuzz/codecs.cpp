// Decodes arbitrary bytes with every codec in every error mode.  A text that
// decodes without error must encode back to the same bytes (ISO-2022-JP
// aside, whose escapes have more than one spelling).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "kov/codecs/codec.h"

using namespace Kov::Codecs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	static const char *const names[] =
	{
		"ascii", "iso2022jp", "iso646fi", "iso88591", "iso885915", "jisx0201", "jisx0208", "utf8", "windows1252"
	};
	if(size<1)
		return 0;
	const char *name = names[data[0]%9];
	std::string in(reinterpret_cast<const char *>(data+1), size-1);
	std::unique_ptr<Codec> codec(create_codec(name));

	for(ErrorMode mode: { THROW_ON_ERROR, IGNORE_ERRORS, TRANSLITERATE })
	{
		std::unique_ptr<Codec::Decoder> dec(codec->create_decoder(mode));
		ustring text;
		try
		{
			dec->decode(in, text);
		}
		catch(const CodecError &)
		{
			continue;
		}

		std::unique_ptr<Codec::Encoder> enc(codec->create_encoder(TRANSLITERATE));
		std::string out;
		enc->encode(text, out);
		enc->sync(out);
		if(mode==THROW_ON_ERROR && name!=names[1] && out!=in)
			std::abort();
	}
	codec->detect(in);
	return 0;
}

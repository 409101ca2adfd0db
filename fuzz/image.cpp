// Decodes arbitrary bytes as an image in memory and reads every pixel the
// decoded image claims to have.
#include <cstddef>
#include <cstdint>

#include "kov/core/exception.h"
#include "kov/gl/decoded_image.h"

/* The image library loses its row table when the compressed data of a PNG
turns out corrupt halfway through: a few bytes a row, once per refused image. */
extern "C" const char *__lsan_default_suppressions()
{
	return "leak:libIL.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	try
	{
		Kov::GL::DecodedImage image;
		image.load_lump(data, size);
		std::size_t count = std::size_t(image.get_width())*image.get_height();
		count *= Kov::GL::get_component_count(image.get_format());
		const volatile std::uint8_t *pixels = static_cast<const std::uint8_t *>(image.get_data());
		std::uint8_t sum = 0;
		for(std::size_t i=0; i<count; ++i)
			sum += pixels[i];
		(void)sum;
	}
	catch(const Kov::Exception &)
	{ }
	return 0;
}

// An image file decoded into pixels a texture can take: bottom row first, one
// unsigned byte per component.
#ifndef KOV_GL_DECODED_IMAGE_H_
#define KOV_GL_DECODED_IMAGE_H_

#include <cstddef>
#include <string>

#include "kov/gl/pixel_format.h"

namespace Kov {
namespace GL {

class DecodedImage
{
private:
	unsigned id;

public:
	DecodedImage();
	~DecodedImage();
	DecodedImage(const DecodedImage &) = delete;
	DecodedImage &operator=(const DecodedImage &) = delete;

	void load_file(const std::string &);
	void load_lump(const void *, unsigned);

	unsigned get_width() const;
	unsigned get_height() const;
	PixelFormat get_format() const;
	const void *get_data() const;

private:
	bool decode(const void *, std::size_t);
	bool normalize();
	bool indices_within_palette() const;
	bool holds_stated_pixels() const;
};

} // namespace GL
} // namespace Kov

#endif

// Recognises an image file from its bytes and checks its structure before the
// image library sees it: that library trusts lengths and sizes in the file.
#ifndef KOV_GL_IMAGE_FILE_TYPE_H_
#define KOV_GL_IMAGE_FILE_TYPE_H_

#include <cstddef>

namespace Kov {
namespace GL {

enum ImageFileType
{
	UNKNOWN_IMAGE,
	PNG_IMAGE,
	JPEG_IMAGE,
	TARGA_IMAGE,
	BMP_IMAGE
};

/* Larger images are refused before anything is decoded.  The pixel budget is
a 4096 by 4096 texture; a side may be much longer, since a volume texture of
256 slices of 256 by 256 comes as one image 65536 pixels tall. */
const unsigned max_image_side = 65536;
const unsigned long max_image_pixels = 1UL<<24;
// Room for an uncompressed image of the budget at 16 bits per component.
const std::size_t max_image_file_size = std::size_t(1)<<27;
// Every scan of a progressive image is a pass over the whole picture.
const unsigned max_jpeg_scans = 100;

/* The type of the image in the data, or UNKNOWN_IMAGE if the data is of no
supported type, is malformed where the check looks, or exceeds the limits. */
ImageFileType identify_image(const void *, std::size_t);

} // namespace GL
} // namespace Kov

#endif

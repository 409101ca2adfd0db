// Pixel formats of images and textures, with their data-file words.
#ifndef KOV_GL_PIXEL_FORMAT_H_
#define KOV_GL_PIXEL_FORMAT_H_

#include <istream>

#include <GL/gl.h>

namespace Kov {
namespace GL {

enum PixelFormat
{
	COLOR_INDEX = GL_COLOR_INDEX,
	STENCIL_INDEX = GL_STENCIL_INDEX,
	DEPTH_COMPONENT = GL_DEPTH_COMPONENT,
	RED = GL_RED,
	GREEN = GL_GREEN,
	BLUE = GL_BLUE,
	ALPHA = GL_ALPHA,
	RGB = GL_RGB,
	RGBA = GL_RGBA,
	BGR = GL_BGR,
	BGRA = GL_BGRA,
	LUMINANCE = GL_LUMINANCE,
	LUMINANCE_ALPHA = GL_LUMINANCE_ALPHA
};

// Bytes per pixel of unsigned-byte data in the format.
unsigned get_component_count(PixelFormat);

// BGR and BGRA describe data only; as a texture's storage they are RGB and RGBA.
PixelFormat get_storage_format(PixelFormat);

std::istream &operator>>(std::istream &, PixelFormat &);

} // namespace GL
} // namespace Kov

#endif

/*
 * Keeps a 2D texture's format, size and border on the CPU side and defines levels against them.
 * storage must come first and only once, or upload_image sets it from the first decoded image.
 * image, sub_image and raw_image refuse to run without it, and each binds only when the current
 * unit records another texture.
 */
#include "kov/gl/texture_2d.h"

#include "kov/gl/decoded_image.h"

namespace Kov {
namespace GL {

Texture2D::Loader::Loader(Texture2D &t):
	Texture::Loader(t)
{
	add("image_data", &Loader::image_data);
	add("raw_data", &Loader::raw_data);
	add("storage", &Loader::storage);
}


Texture2D::Texture2D():
	ifmt(RGB),
	width(0),
	height(0),
	border(0)
{
	// The target must be set before bind, which throws on target 0; binding also turns
	// GL_TEXTURE_2D on for the current unit.
	target = GL_TEXTURE_2D;
	bind();
}

void Texture2D::storage(PixelFormat f, unsigned w, unsigned h, int b)
{
	// Zero dimensions are rejected below, so a nonzero width marks storage as set; nothing reaches
	// OpenGL until image.
	if(width)
		throw InvalidState("Texture storage may only be specified once");
	if(!w || !h)
		throw InvalidParameterValue("Invalid texture dimensions");

	ifmt = f;
	width = w;
	height = h;
	border = b;
}

void Texture2D::require_storage() const
{
	if(!width)
		throw InvalidState("Texture storage has not been specified");
}

void Texture2D::image(int level, PixelFormat fmt, GLenum type, const void *data)
{
	require_storage();
	bind_if_needed();
	// Image rows are packed without padding.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glTexImage2D(target, level, get_storage_format(ifmt), width, height, border, fmt, type, data);
}

void Texture2D::sub_image(int level, int x, int y, unsigned w, unsigned h, PixelFormat fmt, GLenum type, const void *data)
{
	require_storage();
	bind_if_needed();
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glTexSubImage2D(target, level, x, y, w, h, fmt, type, data);
}

void Texture2D::raw_image(const std::string &data)
{
	require_storage();
	// OpenGL reads the whole level from the pointer, so short data would be
	// read past their end.
	unsigned long long needed = static_cast<unsigned long long>(width)*height*get_component_count(ifmt);
	// Example: 64 by 32 with 4 components needs 8192 bytes; the product is taken in 64 bits so
	// large sizes do not wrap.
	if(data.size()<needed)
		throw IncompatibleData("Not enough raw data for texture storage");
	image(0, ifmt, GL_UNSIGNED_BYTE, data.data());
}

void Texture2D::upload_image(const DecodedImage &img)
{
	unsigned w = img.get_width();
	unsigned h = img.get_height();
	PixelFormat fmt = img.get_format();
	// The first image fixes the storage from its own size and format; later ones must match the
	// size, while their format only describes the incoming data.
	if(!width)
		storage(fmt, w, h, 0);
	else if(w!=width || h!=height)
		throw IncompatibleData("Image does not match texture storage");

	image(0, fmt, GL_UNSIGNED_BYTE, img.get_data());
}

void Texture2D::load_image(const std::string &fn)
{
	DecodedImage img;
	img.load_file(fn);
	upload_image(img);
}

void Texture2D::load_image_data(const std::string &data)
{
	DecodedImage img;
	img.load_lump(data.data(), data.size());
	upload_image(img);
}

} // namespace GL
} // namespace Kov

#include "kov/gl/decoded_image.h"

#include <cstdint>

#include <IL/il.h>

#include "kov/core/exception.h"
#include "kov/gl/image_file_type.h"
#include "kov/io/file.h"

namespace Kov {
namespace GL {

namespace {

bool devil_initialized = false;

bool to_pixel_format(ILint il_format, PixelFormat &format)
{
	switch(il_format)
	{
	case IL_COLOUR_INDEX: format = COLOR_INDEX; return true;
	case IL_RGB: format = RGB; return true;
	case IL_RGBA: format = RGBA; return true;
	case IL_BGR: format = BGR; return true;
	case IL_BGRA: format = BGRA; return true;
	case IL_LUMINANCE: format = LUMINANCE; return true;
	case IL_LUMINANCE_ALPHA: format = LUMINANCE_ALPHA; return true;
	default: return false;
	}
}

std::string read_image_file(const std::string &fn)
{
	IO::File file(fn);
	std::string data;
	char buf[65536];
	while(unsigned len = file.read(buf, sizeof(buf)))
	{
		if(len>max_image_file_size-data.size())
			throw Exception("Image file too large");
		data.append(buf, len);
	}
	return data;
}

} // namespace


DecodedImage::DecodedImage():
	id(0)
{
	if(!devil_initialized)
	{
		ilInit();
		ilEnable(IL_ORIGIN_SET);
		ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
		devil_initialized = true;
	}
	ilGenImages(1, &id);
}

DecodedImage::~DecodedImage()
{
	ilDeleteImages(1, &id);
}

/* Files take the same checked path as data in memory; whatever keeps the file
from being read is reported as the image failing to load. */
void DecodedImage::load_file(const std::string &fn)
{
	std::string data;
	try
	{
		data = read_image_file(fn);
	}
	catch(const Exception &)
	{
		throw Exception("Error loading image "+fn);
	}
	if(!decode(data.data(), data.size()))
		throw Exception("Error loading image "+fn);
}

void DecodedImage::load_lump(const void *data, unsigned size)
{
	if(!decode(data, size))
		throw Exception("Error loading image from lump");
}

/* The image library would guess the type among every format it knows and
believe whatever lengths and sizes the data states, so only data that passed
the checks reaches it, under the type they found. */
bool DecodedImage::decode(const void *data, std::size_t size)
{
	ILenum type;
	switch(identify_image(data, size))
	{
	case PNG_IMAGE: type = IL_PNG; break;
	case JPEG_IMAGE: type = IL_JPG; break;
	case TARGA_IMAGE: type = IL_TGA; break;
	case BMP_IMAGE: type = IL_BMP; break;
	default: return false;
	}
	ilBindImage(id);
	return ilLoadL(type, data, size) && normalize() && holds_stated_pixels();
}

/* Textures upload components as unsigned bytes: palette images are expanded
and wider components narrowed, so the pixels always match what the format
says. */
bool DecodedImage::normalize()
{
	ILint format = ilGetInteger(IL_IMAGE_FORMAT);
	ILint type = ilGetInteger(IL_IMAGE_TYPE);
	if(format==IL_COLOUR_INDEX)
	{
		if(!indices_within_palette())
			return false;
		format = IL_RGBA;
	}
	else if(type==IL_UNSIGNED_BYTE)
		return true;
	return ilConvertImage(format, IL_UNSIGNED_BYTE);
}

/* A broken file may hold indices past the end of its palette, and the
library's expansion reads wherever they point. */
bool DecodedImage::indices_within_palette() const
{
	ILint pal_type = ilGetInteger(IL_PALETTE_TYPE);
	if(pal_type<IL_PAL_RGB24 || pal_type>IL_PAL_BGRA32 || ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL)!=1)
		return false;
	std::uint64_t count = std::uint64_t(ilGetInteger(IL_IMAGE_WIDTH))*ilGetInteger(IL_IMAGE_HEIGHT)
		*ilGetInteger(IL_IMAGE_DEPTH);
	const ILubyte *indices = ilGetData();
	if(!indices || std::uint64_t(ilGetInteger(IL_IMAGE_SIZE_OF_DATA))<count)
		return false;
	ILint colors = ilGetInteger(IL_PALETTE_NUM_COLS);
	if(colors>=256)
		return true;
	for(std::uint64_t i=0; i<count; ++i)
		if(indices[i]>=colors)
			return false;
	return true;
}

/* The library has been seen to report success on a broken file with fewer
bytes per pixel than its format has; a texture would read past the pixels. */
bool DecodedImage::holds_stated_pixels() const
{
	PixelFormat format;
	if(!to_pixel_format(ilGetInteger(IL_IMAGE_FORMAT), format))
		return true;
	std::uint64_t bpp = get_component_count(format);
	std::uint64_t needed = std::uint64_t(ilGetInteger(IL_IMAGE_WIDTH))*ilGetInteger(IL_IMAGE_HEIGHT)*bpp;
	return ilGetData() && ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL)==ILint(bpp) && ilGetInteger(IL_IMAGE_BPC)==1
		&& ilGetInteger(IL_IMAGE_DEPTH)==1 && std::uint64_t(ilGetInteger(IL_IMAGE_SIZE_OF_DATA))>=needed;
}

unsigned DecodedImage::get_width() const
{
	ilBindImage(id);
	return ilGetInteger(IL_IMAGE_WIDTH);
}

unsigned DecodedImage::get_height() const
{
	ilBindImage(id);
	return ilGetInteger(IL_IMAGE_HEIGHT);
}

PixelFormat DecodedImage::get_format() const
{
	ilBindImage(id);
	PixelFormat format;
	if(!to_pixel_format(ilGetInteger(IL_IMAGE_FORMAT), format))
		throw InvalidParameterValue("Unknown pixel format in image");
	return format;
}

const void *DecodedImage::get_data() const
{
	ilBindImage(id);
	return ilGetData();
}

} // namespace GL
} // namespace Kov

#include "kov/gl/decoded_image.h"

#include <IL/il.h>

#include "kov/core/exception.h"

namespace Kov {
namespace GL {

namespace {

bool devil_initialized = false;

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

void DecodedImage::load_file(const std::string &fn)
{
	ilBindImage(id);
	if(!ilLoadImage(fn.c_str()))
		throw Exception("Error loading image "+fn);
	normalize();
}

void DecodedImage::load_lump(const void *data, unsigned size)
{
	ilBindImage(id);
	if(!ilLoadL(IL_TYPE_UNKNOWN, data, size))
		throw Exception("Error loading image from lump");
	normalize();
}

/* Textures upload components as unsigned bytes: palette images are expanded
and wider components narrowed, so the pixels always match what the format
says. */
void DecodedImage::normalize()
{
	ILint format = ilGetInteger(IL_IMAGE_FORMAT);
	ILint type = ilGetInteger(IL_IMAGE_TYPE);
	if(format==IL_COLOUR_INDEX)
		format = IL_RGBA;
	else if(type==IL_UNSIGNED_BYTE)
		return;
	if(!ilConvertImage(format, IL_UNSIGNED_BYTE))
		throw Exception("Error converting image");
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
	switch(ilGetInteger(IL_IMAGE_FORMAT))
	{
	case IL_COLOUR_INDEX: return COLOR_INDEX;
	case IL_RGB: return RGB;
	case IL_RGBA: return RGBA;
	case IL_BGR: return BGR;
	case IL_BGRA: return BGRA;
	case IL_LUMINANCE: return LUMINANCE;
	case IL_LUMINANCE_ALPHA: return LUMINANCE_ALPHA;
	default: throw InvalidParameterValue("Unknown pixel format in image");
	}
}

const void *DecodedImage::get_data() const
{
	ilBindImage(id);
	return ilGetData();
}

} // namespace GL
} // namespace Kov

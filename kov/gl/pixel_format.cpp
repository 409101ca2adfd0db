/*
 * Gives the component count and storage form of each pixel format, and reads formats from
 * data-file words.
 */
#include "kov/gl/pixel_format.h"

#include "kov/gl/enum_word.h"

namespace Kov {
namespace GL {

// The one-channel formats, COLOR_INDEX through ALPHA and LUMINANCE, take the default of 1.
unsigned get_component_count(PixelFormat format)
{
	switch(format)
	{
	case RGB:
	case BGR:
		return 3;
	case RGBA:
	case BGRA:
		return 4;
	case LUMINANCE_ALPHA:
		return 2;
	default:
		return 1;
	}
}

PixelFormat get_storage_format(PixelFormat format)
{
	if(format==BGR)
		return RGB;
	if(format==BGRA)
		return RGBA;
	return format;
}

std::istream &operator>>(std::istream &in, PixelFormat &format)
{
	static const EnumWord<PixelFormat> words[] =
	{
		{ "COLOR_INDEX", COLOR_INDEX },
		{ "STENCIL_INDEX", STENCIL_INDEX },
		{ "DEPTH_COMPONENT", DEPTH_COMPONENT },
		{ "RED", RED },
		{ "GREEN", GREEN },
		{ "BLUE", BLUE },
		{ "ALPHA", ALPHA },
		{ "RGB", RGB },
		{ "RGBA", RGBA },
		{ "BGR", BGR },
		{ "BGRA", BGRA },
		{ "LUMINANCE", LUMINANCE },
		{ "LUMINANCE_ALPHA", LUMINANCE_ALPHA }
	};
	// The table lists every enumerator under its own name.
	return read_enum_word(in, format, words);
}

} // namespace GL
} // namespace Kov

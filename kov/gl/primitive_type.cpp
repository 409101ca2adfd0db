/*
 * Reads a primitive type from its data-file word; the table holds all ten kinds under their
 * enumerator names.
 */
#include "kov/gl/primitive_type.h"

#include "kov/gl/enum_word.h"

namespace Kov {
namespace GL {

std::istream &operator>>(std::istream &in, PrimitiveType &type)
{
	static const EnumWord<PrimitiveType> words[] =
	{
		{ "POINTS", POINTS },
		{ "LINES", LINES },
		{ "LINE_LOOP", LINE_LOOP },
		{ "LINE_STRIP", LINE_STRIP },
		{ "TRIANGLES", TRIANGLES },
		{ "TRIANGLE_STRIP", TRIANGLE_STRIP },
		{ "TRIANGLE_FAN", TRIANGLE_FAN },
		{ "QUADS", QUADS },
		{ "QUAD_STRIP", QUAD_STRIP },
		{ "POLYGON", POLYGON }
	};
	return read_enum_word(in, type, words);
}

} // namespace GL
} // namespace Kov

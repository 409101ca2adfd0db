#include "kov/gl/primitive_type.h"

#include <string>

namespace Kov {
namespace GL {

std::istream &operator>>(std::istream &in, PrimitiveType &type)
{
	static const struct
	{
		const char *word;
		PrimitiveType type;
	} words[] =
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

	std::string word;
	if(!(in >> word))
		return in;
	for(const auto &w: words)
		if(word==w.word)
		{
			type = w.type;
			return in;
		}
	in.setstate(std::ios_base::failbit);
	return in;
}

} // namespace GL
} // namespace Kov

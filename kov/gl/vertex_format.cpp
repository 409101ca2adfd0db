/*
 * Maps component names to 4-bit codes and packs them into a VertexFormat, where each new name
 * shifts the earlier ones up one nibble. get_stride takes the nibbles apart again and adds up
 * their float counts.
 */
#include "kov/gl/vertex_format.h"

#include <string>

namespace Kov {
namespace GL {

namespace {

struct ComponentName
{
	const char *name;
	unsigned code;
};

const ComponentName component_names[] =
{
	{ "VERTEX2", VERTEX2 },
	{ "VERTEX3", VERTEX3 },
	{ "VERTEX4", VERTEX4 },
	{ "NORMAL3", NORMAL3 },
	{ "TEXCOORD1", TEXCOORD1 },
	{ "TEXCOORD2", TEXCOORD2 },
	{ "TEXCOORD3", TEXCOORD3 },
	{ "TEXCOORD4", TEXCOORD4 },
	{ "COLOR4UB", COLOR4UB },
	{ "COLOR3F", COLOR3F },
	{ "COLOR4F", COLOR4F }
};

bool find_component(const std::string &name, unsigned &code)
{
	for(const ComponentName &c: component_names)
		if(name==c.name)
		{
			code = c.code;
			return true;
		}
	return false;
}

} // namespace


unsigned get_stride(VertexFormat format)
{
	unsigned stride = 0;
	// Works from the lowest nibble up until no bits remain. For example, 0xC962 gives 3 (VERTEX3)
	// + 3 (NORMAL3) + 2 (TEXCOORD2) + 1 (COLOR4UB) = 9.
	for(std::uint32_t f = format; f; f >>= 4)
		stride += get_component_size(f&0xF);
	return stride;
}

std::istream &operator>>(std::istream &in, VertexFormat &format)
{
	std::string word;
	if(!(in >> word))
		return in;

	std::uint32_t result = 0;
	unsigned count = 0;
	std::string::size_type start = 0;
	while(1)
	{
		// When no '_' follows, end is npos and substr takes the rest of the word; a doubled or
		// trailing '_' yields an empty piece, which matches no name.
		std::string::size_type end = word.find('_', start);
		unsigned code;
		// A ninth name would push the first one out of the 32 bits.
		if(!find_component(word.substr(start, end-start), code) || ++count>8)
		{
			in.setstate(std::ios_base::failbit);
			return in;
		}
		// Multiplying by 16 moves the earlier codes up a nibble, so COLOR4UB then VERTEX2 gives
		// 12*16+1 = 0xC1.
		result = result*16+code;
		if(end==std::string::npos)
			break;
		start = end+1;
	}

	format = static_cast<VertexFormat>(result);
	return in;
}

} // namespace GL
} // namespace Kov

// The packed description of a vertex: up to eight 4-bit component codes, the
// first-named component in the most significant nibble in use.
#ifndef KOV_GL_VERTEX_FORMAT_H_
#define KOV_GL_VERTEX_FORMAT_H_

#include <cstdint>
#include <istream>

namespace Kov {
namespace GL {

/* In a code, bits 2 and 3 give the kind (position, normal, texture coordinate,
colour) and bits 0 and 1 the number of float slots minus one. */
enum VertexFormat: std::uint32_t
{
	NODATA = 0,
	VERTEX2 = 1,
	VERTEX3 = 2,
	VERTEX4 = 3,
	NORMAL3 = 6,
	TEXCOORD1 = 8,
	TEXCOORD2 = 9,
	TEXCOORD3 = 10,
	TEXCOORD4 = 11,
	COLOR4UB = 12,
	COLOR3F = 14,
	COLOR4F = 15,
	COLOR4UB_VERTEX2 = 0xC1,
	COLOR4UB_VERTEX3 = 0xC2,
	TEXCOORD2_VERTEX2 = 0x91,
	COLOR4UB_TEXCOORD2_VERTEX2 = 0xC91,
	COLOR4UB_TEXCOORD2_NORMAL3_VERTEX3 = 0xC962
};

enum VertexComponentKind
{
	VERTEX_KIND = 0,
	NORMAL_KIND = 1,
	TEXCOORD_KIND = 2,
	COLOR_KIND = 3
};

inline unsigned get_component_kind(unsigned code) { return (code>>2)&3; }
inline unsigned get_component_size(unsigned code) { return (code&3)+1; }

// Floats per vertex; 0 for NODATA.
unsigned get_stride(VertexFormat);

// Reads component names joined by '_'; an unknown name, an empty piece or more
// than eight names set failbit.
std::istream &operator>>(std::istream &, VertexFormat &);

} // namespace GL
} // namespace Kov

#endif

// Helpers shared by the table-driven single-byte codecs.
#ifndef KOV_CODECS_CODEC_UTILS_H_
#define KOV_CODECS_CODEC_UTILS_H_

#include <cstddef>

namespace Kov {
namespace Codecs {

enum PairColumn
{
	CODE_POINT,
	BYTE
};

// Maps a key through a table of (code point, byte) pairs that overrides an
// identity mapping.  A key that the table moves elsewhere gives -1.
template<std::size_t N>
int lookup_pair(const int (&table)[N][2], int key, PairColumn column)
{
	unsigned from = (column==CODE_POINT ? 0 : 1);
	for(const auto &pair: table)
	{
		if(pair[from]==key)
			return pair[1-from];
		if(pair[1-from]==key)
			return -1;
	}
	return key;
}

} // namespace Codecs
} // namespace Kov

#endif

// Eight bytes holding a pointer with flags in its lowest bits, or a few
// characters, kept at byte alignment so that the statement types that hold
// them pack without padding.
#ifndef KOV_DATAFILE_PACKED_WORD_H_
#define KOV_DATAFILE_PACKED_WORD_H_

#include <cstdint>
#include <cstring>

namespace Kov {
namespace DataFile {

class PackedWord
{
private:
	unsigned char bits[8];

public:
	explicit PackedWord(std::uint64_t w) { set(w); }

	std::uint64_t get() const
	{
		std::uint64_t w;
		std::memcpy(&w, bits, sizeof(w));
		return w;
	}
	void set(std::uint64_t w) { std::memcpy(bits, &w, sizeof(w)); }
	unsigned char first_byte() const { return bits[0]; }
	const unsigned char *bytes() const { return bits; }
	unsigned char *bytes() { return bits; }
};

} // namespace DataFile
} // namespace Kov

#endif

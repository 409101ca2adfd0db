// Image files written by the tests at run time, in a temporary folder that
// goes away with the test program.
#ifndef KOV_TESTS_SUPPORT_TEST_IMAGES_H_
#define KOV_TESTS_SUPPORT_TEST_IMAGES_H_

#include <cstdint>
#include <string>
#include <vector>

namespace KovTest {

// Integers as the bytes of file headers.
inline std::string be16(unsigned v) { return { char(v>>8), char(v) }; }
inline std::string be32(std::uint32_t v) { return be16(v>>16)+be16(v&0xFFFF); }
inline std::string le16(unsigned v) { return { char(v), char(v>>8) }; }
inline std::string le32(std::uint32_t v) { return le16(v&0xFFFF)+le16(v>>16); }

/* Writes pixels (bottom row first, bytes per pixel by format) as an image file;
the file type follows the name's extension.  For a palette image (the colour
index format) the pixels are RGB.  Returns the full path. */
std::string write_image(const std::string &name, unsigned width, unsigned height, unsigned format,
	const std::vector<unsigned char> &pixels, unsigned type = 0);

std::string read_file(const std::string &path);

// Writes bytes as a file in the same temporary folder; returns the full path.
std::string write_file(const std::string &name, const std::string &bytes);

} // namespace KovTest

#endif

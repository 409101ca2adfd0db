// Image files written by the tests at run time, in a temporary folder that
// goes away with the test program.
#ifndef KOV_TESTS_GL_TEST_IMAGES_H_
#define KOV_TESTS_GL_TEST_IMAGES_H_

#include <string>
#include <vector>

namespace KovTest {

/* Writes pixels (bottom row first, bytes per pixel by format) as an image file;
the file type follows the name's extension.  For a palette image (the colour
index format) the pixels are RGB.  Returns the full path. */
std::string write_image(const std::string &name, unsigned width, unsigned height, unsigned format,
	const std::vector<unsigned char> &pixels, unsigned type = 0);

std::string read_file(const std::string &path);

} // namespace KovTest

#endif

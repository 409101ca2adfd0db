// Pictures that drawing tests leave behind for a person to look at: the
// current OpenGL read buffer saved as a PNG under the build's screenshots/.
#ifndef KOV_TESTS_SUPPORT_SCREENSHOT_H_
#define KOV_TESTS_SUPPORT_SCREENSHOT_H_

#include <string>

namespace KovTest {

/* Saves the lower-left width x height pixels of the back buffer, or of the
framebuffer object that is bound, as <build>/screenshots/<name>.png and
returns the file's path.  Throws when the file cannot be written. */
std::string save_screenshot(const std::string &name, unsigned width, unsigned height);

/* Saves pixels of 3 (RGB) or 4 (RGBA) channels, rows bottom to top or top
to bottom, as <build>/screenshots/<name>.png and returns the file's path. */
std::string save_picture(const std::string &name, unsigned width, unsigned height, unsigned channels,
                         const unsigned char *pixels, bool bottom_up);

// The folder the screenshots go to; made when missing.
std::string screenshot_dir();

} // namespace KovTest

#endif

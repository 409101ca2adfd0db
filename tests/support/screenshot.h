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

// The folder the screenshots go to; made when missing.
std::string screenshot_dir();

} // namespace KovTest

#endif

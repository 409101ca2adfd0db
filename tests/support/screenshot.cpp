/*
 * Writes PNG pictures for people to inspect. save_screenshot reads the lower-left pixels of the
 * current read framebuffer into an RGBA buffer, makes alpha opaque and hands the rows to
 * save_picture. save_picture flips top-down rows, builds a DevIL image and saves it under
 * screenshot_dir. DevIL is set up once, on the first save_picture call, with overwriting on so a
 * later run replaces earlier files.
 */
#include "tests/support/screenshot.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <IL/il.h>

namespace KovTest {

std::string screenshot_dir()
{
	std::string dir = KOV_SCREENSHOT_DIR;
	// mkdir's result is ignored: an existing folder is simply used, and a folder that cannot be
	// made leaves the later save to fail and throw.
	mkdir(dir.c_str(), 0777);
	return dir;
}

std::string save_screenshot(const std::string &name, unsigned width, unsigned height)
{
	// Four bytes per pixel; the width is widened to size_t before multiplying so large sizes are
	// not cut by unsigned arithmetic.
	std::vector<unsigned char> pixels(std::size_t(width)*height*4);
	// A bound framebuffer object is read through its own colour buffer.
	GLint framebuffer = 0;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
	if(!framebuffer)
		glReadBuffer(GL_BACK);
	// Rows are read tightly packed, so the width*height*4 buffer holds the whole read.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
	// The alpha channel says nothing to a viewer; an opaque picture reads better.
	for(std::size_t i=3; i<pixels.size(); i+=4)
		pixels[i] = 255;
	// OpenGL rows run bottom to top.
	return save_picture(name, width, height, 4, pixels.data(), true);
}

std::string save_picture(const std::string &name, unsigned width, unsigned height, unsigned channels,
                         const unsigned char *pixels, bool bottom_up)
{
	static bool initialized = false;
	if(!initialized)
	{
		ilInit();
		ilEnable(IL_FILE_OVERWRITE);
		initialized = true;
	}
	std::string path = screenshot_dir()+"/"+name+".png";
	const std::size_t row = std::size_t(width)*channels;
	// Copied so that flipping never touches the caller's pixels.
	std::vector<unsigned char> rows(pixels, pixels+row*height);
	// Top-down input is made bottom-up by swapping row y with row height-1-y over the top half:
	// with height 5, rows 0 and 4 swap, then 1 and 3, and the middle row 2 stays.
	if(!bottom_up)
		for(unsigned y=0; y<height/2; ++y)
			std::swap_ranges(rows.begin()+y*row, rows.begin()+(y+1)*row, rows.end()-(y+1)*row);
	ILuint image;
	ilGenImages(1, &image);
	ilBindImage(image);
	bool ok = ilTexImage(width, height, 1, channels, channels==4 ? IL_RGBA : IL_RGB, IL_UNSIGNED_BYTE, rows.data());
	// The buffer's first row is the bottom one, so the image is saved with a lower-left origin.
	ilSetInteger(IL_ORIGIN_MODE, IL_ORIGIN_LOWER_LEFT);
	ok = ok && ilSave(IL_PNG, path.c_str());
	ilDeleteImages(1, &image);
	// ok carries the first failure through, and the image is deleted either way before throwing.
	if(!ok)
		throw std::runtime_error("could not write "+path);
	return path;
}

} // namespace KovTest

#include "tests/support/screenshot.h"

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
	mkdir(dir.c_str(), 0777);
	return dir;
}

std::string save_screenshot(const std::string &name, unsigned width, unsigned height)
{
	std::vector<unsigned char> pixels(std::size_t(width)*height*4);
	// A bound framebuffer object is read through its own colour buffer.
	GLint framebuffer = 0;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
	if(!framebuffer)
		glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
	// The alpha channel says nothing to a viewer; an opaque picture reads better.
	for(std::size_t i=3; i<pixels.size(); i+=4)
		pixels[i] = 255;

	static bool initialized = false;
	if(!initialized)
	{
		ilInit();
		ilEnable(IL_FILE_OVERWRITE);
		initialized = true;
	}
	std::string path = screenshot_dir()+"/"+name+".png";
	ILuint image;
	ilGenImages(1, &image);
	ilBindImage(image);
	bool ok = ilTexImage(width, height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, pixels.data());
	// OpenGL rows run bottom to top.
	ilSetInteger(IL_ORIGIN_MODE, IL_ORIGIN_LOWER_LEFT);
	ok = ok && ilSave(IL_PNG, path.c_str());
	ilDeleteImages(1, &image);
	if(!ok)
		throw std::runtime_error("could not write "+path);
	return path;
}

} // namespace KovTest

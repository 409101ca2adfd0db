/*
 * Writes test input files into one temporary folder, held by a function-local static TempDir that
 * every call shares. write_image builds a DevIL image from raw pixels and lets the name's
 * extension choose the file type. write_file stores raw bytes in the same folder, and read_file
 * reads any file back whole.
 */
#include "tests/support/test_images.h"

#include <stdexcept>

#include <IL/il.h>

#include "tests/io/temp_dir.h"

namespace KovTest {

namespace {

const TempDir &get_temp_dir()
{
	// Made on first use, so every file written by these helpers lands in the same folder.
	static TempDir dir;
	return dir;
}

} // namespace


std::string write_image(const std::string &name, unsigned width, unsigned height, unsigned format,
	const std::vector<unsigned char> &pixels, unsigned type)
{
	static bool initialized = false;
	if(!initialized)
	{
		ilInit();
		// Images get a lower-left origin, matching pixels given bottom row first.
		ilEnable(IL_ORIGIN_SET);
		ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
		ilEnable(IL_FILE_OVERWRITE);
		initialized = true;
	}

	std::string path = get_temp_dir()/name;
	ILuint image;
	ilGenImages(1, &image);
	ilBindImage(image);
	// Bytes per pixel come from the buffer size: 4x2 pixels in 24 bytes give 3.
	unsigned bpp = pixels.size()/(width*height);
	ILenum il_type = (type ? type : IL_UNSIGNED_BYTE);
	// 16-bit samples take two bytes each, so 6 bytes per pixel give 3 channels.
	unsigned channels = (il_type==IL_UNSIGNED_SHORT ? bpp/2 : bpp);
	// A palette image is made from RGB pixels.
	bool palette = (format==IL_COLOUR_INDEX);
	bool ok = ilTexImage(width, height, 1, channels, (palette ? IL_RGB : format), il_type,
		const_cast<unsigned char *>(pixels.data()));
	if(palette)
		ok = ok && ilConvertImage(IL_COLOUR_INDEX, IL_UNSIGNED_BYTE);
	ilSetInteger(IL_ORIGIN_MODE, IL_ORIGIN_LOWER_LEFT);
	ok = ok && ilSaveImage(path.c_str());
	ilDeleteImages(1, &image);
	if(!ok)
		throw std::runtime_error("could not write "+path);
	return path;
}

std::string read_file(const std::string &path)
{
	// A file that cannot be opened reads as an empty string.
	std::ifstream in(path, std::ios::binary);
	std::ostringstream ss;
	ss << in.rdbuf();
	return ss.str();
}

std::string write_file(const std::string &name, const std::string &bytes)
{
	get_temp_dir().write(name, bytes);
	return get_temp_dir()/name;
}

} // namespace KovTest

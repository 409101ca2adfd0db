/*
 * Creates a 3D texture whose size and format are fixed once by an upload with no pixels, then
 * fills level 0 from raw pixels or from a decoded image. load_image works out the slice height and
 * count from the depth it is asked for. On first use it creates the storage; after that it
 * requires the image to match the storage.
 */
#include "kov/gl/volume_texture.h"

#include <cstdint>

#include "kov/gl/decoded_image.h"
#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

namespace {

// Wide arithmetic, so that no height can overflow the search.
bool find_square_root(unsigned n, unsigned &root)
{
	std::uint64_t s = n;
	// Dividing by 4 drops quickly to or below the root, and counting upward then finds it. For
	// n=36: 36, 9, 2, then 3 up to 6, and 6*6=36.
	while(s*s>n)
		s /= 4;
	while(s*s<n)
		++s;
	root = s;
	return s*s==n;
}

} // namespace


VolumeTexture::VolumeTexture():
	ifmt(RGB),
	width(0),
	height(0),
	depth(0),
	border(0)
{
	need_gl_version(1, 3);
	target = GL_TEXTURE_3D;
	bind();
}

void VolumeTexture::storage(PixelFormat f, unsigned w, unsigned h, unsigned d, int b)
{
	if(width)
		throw InvalidState("Textures may only be created once");
	if(!w || !h || !d)
		throw InvalidParameterValue("Invalid texture dimensions");

	ifmt = f;
	width = w;
	height = h;
	depth = d;
	border = b;

	// Null data makes glTexImage3D allocate the storage without uploading anything.
	image(0, ifmt, GL_UNSIGNED_BYTE, nullptr);
}

void VolumeTexture::image(int level, PixelFormat fmt, GLenum type, const void *data)
{
	bind_if_needed();
	// Rows are read tightly packed, so rows whose byte length is not a multiple of 4 still upload
	// correctly.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glTexImage3D(target, level, get_storage_format(ifmt), width, height, depth, border, fmt, type, data);
}

void VolumeTexture::load_image(const std::string &fn, int d)
{
	DecodedImage img;
	img.load_file(fn);
	unsigned w = img.get_width();
	unsigned h = img.get_height();

	unsigned slice_height;
	unsigned slices;
	if(d==-1)
	{
		if(!w || h%w)
			throw IncompatibleData("Image height is not divisible by its width");
		// A 16x64 image gives four 16x16 slices.
		slice_height = w;
		slices = h/w;
	}
	else if(d==-2)
	{
		unsigned root;
		if(!find_square_root(h, root))
			throw IncompatibleData("Could not find a square root of texture height");
		slice_height = root;
		slices = root;
	}
	else
	{
		// The image holds all the slices, so they share its height.
		slices = (d>0 ? d : 1);
		if(h%slices)
			throw IncompatibleData("Image height is not divisible by texture depth");
		slice_height = h/slices;
	}

	PixelFormat fmt = img.get_format();
	if(!width)
		storage(fmt, w, slice_height, slices, 0);
	else if(w!=width || slice_height!=height || slices!=depth)
		throw IncompatibleData("Image does not match texture storage");

	image(0, fmt, GL_UNSIGNED_BYTE, img.get_data());
}

} // namespace GL
} // namespace Kov

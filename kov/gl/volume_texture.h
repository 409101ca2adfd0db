// A 3D texture with storage fixed once, filled from raw pixels or from one
// image cut into equal slices stacked along the depth.
#ifndef KOV_GL_VOLUME_TEXTURE_H_
#define KOV_GL_VOLUME_TEXTURE_H_

#include <string>

#include "kov/gl/pixel_format.h"
#include "kov/gl/texture.h"

namespace Kov {
namespace GL {

class VolumeTexture: public Texture
{
private:
	PixelFormat ifmt;
	unsigned width;
	unsigned height;
	unsigned depth;
	int border;

public:
	// Needs OpenGL 1.3.
	VolumeTexture();

	PixelFormat get_internal_format() const { return ifmt; }
	unsigned get_width() const { return width; }
	unsigned get_height() const { return height; }
	unsigned get_depth() const { return depth; }

	void storage(PixelFormat, unsigned, unsigned, unsigned, int);
	void image(int level, PixelFormat, GLenum type, const void *data);
	/* depth is the number of slices; -1 asks for square slices, -2 for as many
	slices as each slice has rows.  Depth 0 or below -2 means one slice. */
	void load_image(const std::string &, int depth);
};

} // namespace GL
} // namespace Kov

#endif

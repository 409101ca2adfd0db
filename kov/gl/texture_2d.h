// A 2D texture whose storage is fixed once, then filled from raw pixels or a
// decoded image.
#ifndef KOV_GL_TEXTURE_2D_H_
#define KOV_GL_TEXTURE_2D_H_

#include <string>

#include "kov/gl/pixel_format.h"
#include "kov/gl/texture.h"

namespace Kov {
namespace GL {

class DecodedImage;

class Texture2D: public Texture
{
public:
	class Loader: public Texture::Loader
	{
	public:
		explicit Loader(Texture2D &);

	private:
		Texture2D &get_texture() { return static_cast<Texture2D &>(tex); }
		void image_data(const std::string &d) { get_texture().load_image_data(d); }
		void raw_data(const std::string &d) { get_texture().raw_image(d); }
		void storage(PixelFormat f, unsigned w, unsigned h, unsigned b) { get_texture().storage(f, w, h, b); }
	};

private:
	PixelFormat ifmt;
	unsigned width;
	unsigned height;
	int border;

public:
	Texture2D();

	PixelFormat get_internal_format() const { return ifmt; }
	unsigned get_width() const { return width; }
	unsigned get_height() const { return height; }

	void storage(PixelFormat, unsigned, unsigned, int);
	void image(int level, PixelFormat, GLenum type, const void *data);
	void sub_image(int level, int x, int y, unsigned w, unsigned h, PixelFormat, GLenum type, const void *data);
	// Byte pixels of the internal format, width times height of them at least.
	void raw_image(const std::string &);
	void upload_image(const DecodedImage &);
	void load_image(const std::string &);
	void load_image_data(const std::string &);

private:
	void require_storage() const;
};

} // namespace GL
} // namespace Kov

#endif

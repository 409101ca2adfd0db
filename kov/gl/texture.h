// The base of textures: one OpenGL texture name and its target, bound on the
// current texture unit with the enable bookkeeping of fixed-function texturing.
#ifndef KOV_GL_TEXTURE_H_
#define KOV_GL_TEXTURE_H_

#include <istream>

#include <GL/gl.h>

#include "kov/core/exception.h"
#include "kov/datafile/loader.h"

namespace Kov {
namespace GL {

// Image data that do not fit a texture's storage or slice layout.
class IncompatibleData: public Exception
{
public:
	explicit IncompatibleData(const std::string &t): Exception(t) { }
	~IncompatibleData() throw() override { }
};

enum TextureFilter
{
	NEAREST = GL_NEAREST,
	LINEAR = GL_LINEAR,
	NEAREST_MIPMAP_NEAREST = GL_NEAREST_MIPMAP_NEAREST,
	LINEAR_MIPMAP_NEAREST = GL_LINEAR_MIPMAP_NEAREST,
	NEAREST_MIPMAP_LINEAR = GL_NEAREST_MIPMAP_LINEAR,
	LINEAR_MIPMAP_LINEAR = GL_LINEAR_MIPMAP_LINEAR
};

std::istream &operator>>(std::istream &, TextureFilter &);

class Texture
{
public:
	class Loader: public DataFile::Loader
	{
	protected:
		Texture &tex;

	public:
		explicit Loader(Texture &);

	private:
		void min_filter(TextureFilter f) { tex.parameter(GL_TEXTURE_MIN_FILTER, static_cast<int>(f)); }
		void mag_filter(TextureFilter f) { tex.parameter(GL_TEXTURE_MAG_FILTER, static_cast<int>(f)); }
		void generate_mipmap(bool g) { tex.parameter(GL_GENERATE_MIPMAP, static_cast<int>(g)); }
	};

protected:
	unsigned id;
	GLenum target;

	Texture();
public:
	virtual ~Texture();
	Texture(const Texture &) = delete;
	Texture &operator=(const Texture &) = delete;

	unsigned get_id() const { return id; }
	GLenum get_target() const { return target; }

	void bind() const;
	// Unbinds whatever the current unit holds.
	static void unbind();

	void parameter(GLenum, int) const;
	void parameter(GLenum, float) const;

protected:
	// Binds unless the current unit already holds this texture.
	void bind_if_needed() const;
};

} // namespace GL
} // namespace Kov

#endif

#include "kov/gl/texture.h"

#include "kov/gl/enum_word.h"
#include "kov/gl/entry_points.h"
#include "kov/gl/texture_unit_state.h"

namespace Kov {
namespace GL {

namespace {

// The targets of the engine's textures.
const GLenum targets[] = { GL_TEXTURE_2D, GL_TEXTURE_3D };

/* A 3D target can be on only once a volume texture has been made, which
loads the entry points of OpenGL 1.2; before that a context may not know the
target at all. */
unsigned count_targets()
{
	return glTexImage3D ? 2 : 1;
}

} // namespace

std::istream &operator>>(std::istream &in, TextureFilter &filter)
{
	static const EnumWord<TextureFilter> words[] =
	{
		{ "NEAREST", NEAREST },
		{ "LINEAR", LINEAR },
		{ "NEAREST_MIPMAP_NEAREST", NEAREST_MIPMAP_NEAREST },
		{ "LINEAR_MIPMAP_NEAREST", LINEAR_MIPMAP_NEAREST },
		{ "NEAREST_MIPMAP_LINEAR", NEAREST_MIPMAP_LINEAR },
		{ "LINEAR_MIPMAP_LINEAR", LINEAR_MIPMAP_LINEAR }
	};
	return read_enum_word(in, filter, words);
}


Texture::Loader::Loader(Texture &t):
	tex(t)
{
	add("min_filter", &Loader::min_filter);
	add("mag_filter", &Loader::mag_filter);
	add("generate_mipmap", &Loader::generate_mipmap);
}


Texture::Texture():
	id(0),
	target(0)
{
	glGenTextures(1, &id);
}

Texture::~Texture()
{
	// OpenGL unbinds a deleted texture; the records must not keep naming it,
	// or a new texture at the same address would pass for bound.
	TextureUnitState::forget_texture(this);
	glDeleteTextures(1, &id);
}

void Texture::bind() const
{
	if(!target)
		throw InvalidState("Attempt to bind a texture without target");

	TextureUnitState &unit = TextureUnitState::current();
	// The targets are set every time rather than from the unit's record,
	// which may describe another context: this one may still have another
	// target on, or this one off.
	for(unsigned i = 0, n = count_targets(); i < n; ++i)
		if(targets[i] != target)
			glDisable(targets[i]);
	glEnable(target);
	glBindTexture(target, id);
	unit.set_texture(this);
}

void Texture::unbind()
{
	TextureUnitState &unit = TextureUnitState::current();
	for(unsigned i = 0, n = count_targets(); i < n; ++i)
	{
		glBindTexture(targets[i], 0);
		glDisable(targets[i]);
	}
	unit.set_texture(nullptr);
}

void Texture::bind_if_needed() const
{
	if(TextureUnitState::current().get_texture()!=this)
		bind();
}

void Texture::parameter(GLenum name, int value) const
{
	bind_if_needed();
	glTexParameteri(target, name, value);
}

void Texture::parameter(GLenum name, float value) const
{
	bind_if_needed();
	glTexParameterf(target, name, value);
}

} // namespace GL
} // namespace Kov

#include "kov/gl/texture.h"

#include "kov/gl/enum_word.h"
#include "kov/gl/extension.h"
#include "kov/gl/texture_unit_state.h"

namespace Kov {
namespace GL {

namespace {

// A target of fixed-function texturing and what gives a context it.
struct FixedFunctionTarget
{
	unsigned target;
	// 0.0 for every context.
	unsigned major, minor;
	// Any of them gives it before that version.
	const char *extensions[3];
};

const FixedFunctionTarget fixed_function_targets[] = {
    {GL_TEXTURE_1D, 0, 0, {}},
    {GL_TEXTURE_2D, 0, 0, {}},
    {GL_TEXTURE_3D, 1, 2, {"GL_EXT_texture3D"}},
    {GL_TEXTURE_CUBE_MAP, 1, 3, {"GL_ARB_texture_cube_map", "GL_EXT_texture_cube_map"}},
    {GL_TEXTURE_RECTANGLE, 3, 1, {"GL_ARB_texture_rectangle", "GL_NV_texture_rectangle", "GL_EXT_texture_rectangle"}}};

bool context_has(const FixedFunctionTarget &t)
{
	if(has_gl_version(t.major, t.minor))
		return true;
	// Without a context there is no version, and an extension list read now
	// would be kept empty for the contexts to come.
	if(!query_gl_version().major)
		return false;
	for(const char *name : t.extensions)
		if(name && has_extension(name))
			return true;
	return false;
}

/* Turns off the targets the unit has on, but the one kept.  Where they are
not known, code outside the engine may have left any target the context has
on, and one that ranks above the kept one would be drawn from instead. */
void turn_off_targets(const TextureUnitState &unit, unsigned keep)
{
	unsigned enabled = unit.get_enabled_target();
	if(enabled==TextureUnitState::unknown_target)
	{
		for(const FixedFunctionTarget &t : fixed_function_targets)
			if(t.target != keep && context_has(t))
				glDisable(t.target);
	}
	else if(enabled)
		glDisable(enabled);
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
	if(unit.get_enabled_target() != target)
	{
		turn_off_targets(unit, target);
		glEnable(target);
		unit.set_enabled_target(target);
	}
	// Sent also when the record names this texture: bind_if_needed skips it.
	glBindTexture(target, id);
	unit.set_texture(this);
}

void Texture::unbind()
{
	TextureUnitState &unit = TextureUnitState::current();
	if(const Texture *prev = unit.get_texture())
		glBindTexture(prev->target, 0);
	if(unit.get_enabled_target())
	{
		turn_off_targets(unit, 0);
		unit.set_enabled_target(0);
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

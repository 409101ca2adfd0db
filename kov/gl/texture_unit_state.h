// Which texture unit is active and which texture each unit holds, so that
// textures are bound and units switched only when something changes.
#ifndef KOV_GL_TEXTURE_UNIT_STATE_H_
#define KOV_GL_TEXTURE_UNIT_STATE_H_

namespace Kov {
namespace GL {

class Texture;

class TextureUnitState
{
private:
	const Texture *bound_texture;

public:
	TextureUnitState(): bound_texture(nullptr) { }

	// Returns true when the texture differs from the one recorded before.
	bool set_texture(const Texture *);
	const Texture *get_texture() const { return bound_texture; }

	// Switching to another unit needs OpenGL 1.3, except the first use of unit 0.
	static TextureUnitState &activate(unsigned);
	static TextureUnitState &current();

	// Clears every record that names the texture; called when it is destroyed.
	static void forget_texture(const Texture *);
};

} // namespace GL
} // namespace Kov

#endif

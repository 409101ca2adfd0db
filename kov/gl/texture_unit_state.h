// Which texture unit the engine made active and which texture it bound on
// each, so that a texture's own calls skip binding it again.  The records are
// process-wide while OpenGL's state is per context: the active unit and the
// enabled targets are sent on every use, never skipped on a record's word.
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

	// Any unit but 0 needs OpenGL 1.3.
	static TextureUnitState &activate(unsigned);
	static TextureUnitState &current();

	// Clears every record that names the texture; called when it is destroyed.
	static void forget_texture(const Texture *);
};

} // namespace GL
} // namespace Kov

#endif

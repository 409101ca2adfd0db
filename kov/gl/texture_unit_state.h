// Which texture unit the engine made active in the current context, and which
// texture and target it left on each unit, so that units are switched, targets
// turned on and textures bound only when something changes.  The records are
// those of Kov::RenderContext::current(): a context the window layer made
// starts from OpenGL's initial state; one whose state is not known (after
// forget_current, see render_context.h) starts with nothing known, so the
// first switch to a unit is sent, and the first bind or unbind on it turns off
// every fixed-function target the context has (1D, 2D, 3D, cube map,
// rectangle) but the bound texture's own.
#ifndef KOV_GL_TEXTURE_UNIT_STATE_H_
#define KOV_GL_TEXTURE_UNIT_STATE_H_

namespace Kov {
namespace GL {

class Texture;

class TextureUnitState
{
public:
	// The enabled target of a unit whose targets are not known.
	static constexpr unsigned unknown_target = ~0u;

private:
	// Null also when not known.
	const Texture *bound_texture;
	// Kept apart from the texture: destroying a texture unbinds it but leaves
	// its target on.
	unsigned enabled_target;

public:
	// A unit of a context whose state is not known.
	TextureUnitState() : TextureUnitState(unknown_target) {}
	explicit TextureUnitState(unsigned target) : bound_texture(nullptr), enabled_target(target) {}

	// Returns true when the texture differs from the one recorded before.
	bool set_texture(const Texture *);
	const Texture *get_texture() const { return bound_texture; }

	// The texture target turned on on this unit, 0 for none.
	void set_enabled_target(unsigned t) { enabled_target = t; }
	unsigned get_enabled_target() const { return enabled_target; }

	// Switching to another unit needs OpenGL 1.3, except to unit 0 where the
	// active unit is not known: before 1.3 it is the only one.
	static TextureUnitState &activate(unsigned);
	static TextureUnitState &current();

	// Clears every record that names the texture; called when it is destroyed.
	static void forget_texture(const Texture *);
};

} // namespace GL
} // namespace Kov

#endif

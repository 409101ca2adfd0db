// The scene mirrored in the floor plane, drawn into a texture of half the
// window's size that the floor's shader blends in as a screen-space image.
#ifndef GAME_WORLD_REFLECTION_H_
#define GAME_WORLD_REFLECTION_H_

#include <memory>

#include "kov/gl/fixed_light.h"
#include "kov/gl/framebuffer_object.h"
#include "kov/gl/scene.h"
#include "kov/gl/texture_2d.h"

class WorldHost;

class Reflection
{
private:
	std::unique_ptr<Kov::GL::FramebufferObject> framebuffer;
	std::unique_ptr<Kov::GL::RenderbufferObject> depth_buffer;
	std::unique_ptr<Kov::GL::Texture2D> texture;
	unsigned width;
	unsigned height;
	// Set while the mirrored scene is drawn into the texture.
	bool rendering;

public:
	// Half the host's window in each direction.  Needs the framebuffer
	// extension.
	explicit Reflection(WorldHost &);

	Kov::GL::FramebufferObject &get_framebuffer() { return *framebuffer; }
	unsigned get_width() const { return width; }
	unsigned get_height() const { return height; }

	/* Draws the scene in the pass with the light, mirrored in z = 0.  Leaves
	the viewport at the texture's size; the caller restores it. */
	void prepare(const Kov::GL::Scene &, const Kov::GL::PassTag &, const Kov::GL::FixedLight &);
	const Kov::GL::Texture2D &get_texture() const { return *texture; }
	// True while prepare draws into the texture, which must not be sampled
	// then.
	bool is_rendering() const { return rendering; }
};

#endif

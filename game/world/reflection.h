// The scene mirrored in the floor plane, drawn into a window-sized texture
// that the floor's shader blends in as a screen-space image.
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
	// Set while the mirrored scene is drawn into the texture.
	bool rendering;

public:
	// Sized to the host's window.  Needs the framebuffer extension.
	explicit Reflection(WorldHost &);

	Kov::GL::FramebufferObject &get_framebuffer() { return *framebuffer; }

	// Draws the scene in the pass with the light, mirrored in z = 0.
	void prepare(const Kov::GL::Scene &, const Kov::GL::PassTag &, const Kov::GL::FixedLight &);
	const Kov::GL::Texture2D &get_texture() const { return *texture; }
	// True while prepare draws into the texture, which must not be sampled
	// then.
	bool is_rendering() const { return rendering; }
};

#endif

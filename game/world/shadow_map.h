// The scene's depth seen from the World's light, in a depth texture that the
// lit pass compares against, so that objects with a "shadow" pass cast
// shadows on whatever lies behind them.
#ifndef GAME_WORLD_SHADOW_MAP_H_
#define GAME_WORLD_SHADOW_MAP_H_

#include <memory>

#include "kov/gl/framebuffer_object.h"
#include "kov/gl/scene.h"
#include "kov/gl/texture_2d.h"

#include "game/world/geometry.h"

class WorldHost;

class ShadowMap
{
private:
	unsigned size;
	// Toward the light; the light frame assumes no x component.
	Vector3 direction;
	float extent;
	float near;
	float far;
	float depth_range;
	std::unique_ptr<Kov::GL::FramebufferObject> framebuffer;
	std::unique_ptr<Kov::GL::Texture2D> depth_texture;

public:
	// The map covers a square of extent units on a side, x from -extent/2,
	// and depths from near to far along the light.  Needs the framebuffer
	// extension.
	ShadowMap(WorldHost &, unsigned size, const Vector3 &direction, float extent, float near, float far);

	Kov::GL::FramebufferObject &get_framebuffer() { return *framebuffer; }

	unsigned get_size() const { return size; }
	const Vector3 &get_direction() const { return direction; }
	float get_extent() const { return extent; }
	float get_near() const { return near; }
	float get_far() const { return far; }
	const Kov::GL::Texture2D &get_depth_texture() const { return *depth_texture; }

	// Draws the "shadow" pass into the map; leaves the viewport at the map's
	// size.
	void prepare(const Kov::GL::Scene &);
	// Sets the eye-linear texture generation and binds the map on the
	// current unit; call with the camera's modelview current, so that the
	// planes are taken in world coordinates.
	void bind() const;
};

#endif

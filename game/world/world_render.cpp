// One frame of the World: the camera, the effect passes and the lit passes
// of the scene, and the indicators of the running bonus effects.
#include <cmath>
#include <memory>

#include <GL/gl.h>

#include "kov/gl/matrix.h"
#include "kov/gl/program.h"
#include "kov/gl/texture.h"
#include "kov/gl/texture_unit_state.h"

#include "game/world/active_bonus.h"
#include "game/world/glow.h"
#include "game/world/reflection.h"
#include "game/world/shadow_map.h"
#include "game/world/world.h"
#include "game/world/world_host.h"

namespace {

void set_ambient(float level)
{
	const float ambient[4] = { level, level, level, 1 };
	glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

} // namespace

void World::render() const
{
	using namespace Kov::GL;

	bool use_shaders = host.get_world_settings().use_shaders;
	unsigned window_width = host.get_window_width();
	unsigned window_height = host.get_window_height();
	PassTag main_pass = (use_shaders ? PassTag() : PassTag("noshader"));

	// Models without a texture of their own draw with what unit 0 holds; a
	// texture left bound by loading or by the interface would tint them.
	Texture::unbind();

	camera.apply();
	if(quake!=0)
		translate(0, 0.02f*std::sin(quake_phase), 0);

	if(shadow_map)
	{
		shadow_map->prepare(scene);
		glViewport(0, 0, window_width, window_height);
	}
	if(glow)
	{
		glow->prepare(scene);
		glViewport(0, 0, window_width, window_height);
	}

	glEnable(GL_LIGHTING);
	glEnable(GL_LIGHT0);
	set_ambient(0.3f);

	if(reflection)
	{
		reflection->prepare(scene, main_pass, lights[2]);
		glViewport(0, 0, window_width, window_height);
	}

	if(shadow_map)
	{
		// The light's shadowed part first, then the unshadowed part added.
		set_ambient(0);
		lights[0].apply_to(0);
		TextureUnitState::activate(2);
		shadow_map->bind();
		TextureUnitState::activate(0);
		scene.render(use_shaders ? PassTag("light") : PassTag("noshader"));
		TextureUnitState::activate(2);
		Texture::unbind();
		TextureUnitState::activate(0);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE);
		set_ambient(0.3f);
		lights[1].apply_to(0);
	}
	else
		lights[2].apply_to(0);

	scene.render(main_pass);

	glDisable(GL_LIGHTING);
	Program::unbind();
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

	if(glow)
		glow->render();

	Texture::unbind();

	if(!bonus_effects.empty())
	{
		// The running effects' indicators stack down the upper right corner of
		// an overlay 18 units high.
		float w = host.get_aspect()*18.0f;
		matrix_mode(GL_PROJECTION);
		load_identity();
		ortho_centered(w, 18);
		matrix_mode(GL_MODELVIEW);
		load_identity();
		translate(w/2-1.0f, 6.5f, -0.5f);
		glDisable(GL_DEPTH_TEST);
		lights[2].apply_to(0);
		for(const std::unique_ptr<ActiveBonus> &effect: bonus_effects)
		{
			effect->render_indicator();
			translate(0, -1.5f, 0);
		}
		glEnable(GL_DEPTH_TEST);
	}

	glDisable(GL_LIGHT0);
}

#include "game/world/wall.h"

#include "kov/gl/material.h"
#include "kov/gl/mesh_builder.h"
#include "kov/gl/program.h"
#include "kov/gl/texture_unit_state.h"
#include "kov/gl/uniform.h"

#include "game/world/background.h"
#include "game/world/collision_category.h"
#include "game/world/reflection.h"
#include "game/world/world.h"

const float Wall::wall_height = 2.0f;

namespace {

// Corners of the box: bit 0 picks x, bit 1 y, bit 2 z.
const unsigned quad_corners[4][4] = {
	{ 0, 1, 3, 2 },
	{ 0, 2, 6, 4 },
	{ 1, 5, 7, 3 },
	{ 2, 3, 7, 6 }
};

// OpenGL's defaults: no emission, no shine.
const Kov::GL::Material plain_surface;

} // namespace

Wall::Wall(World &w, int s):
	Object(w, kind.bits),
	side(s),
	geom(nullptr)
{
	float hw = w.get_width()/2;
	switch(side)
	{
	case FLOOR: geom = dCreatePlane(w.get_space(), 0, 0, 1, 0); break;
	case LEFT: geom = dCreatePlane(w.get_space(), 1, 0, 0, -hw); break;
	case RIGHT: geom = dCreatePlane(w.get_space(), -1, 0, 0, -hw); break;
	case FAR: geom = dCreatePlane(w.get_space(), 0, -1, 0, -w.get_height()); break;
	}
	if(geom)
	{
		dGeomSetCategoryBits(geom, side == FLOOR ? CollisionCategory::floor : CollisionCategory::wall);
		dGeomSetCollideBits(geom, CollisionCategory::wall_meets);
		dGeomSetData(geom, static_cast<Object *>(this));
	}
	w.add_object(this);
	w.get_scene().add(*this);
}

Wall::~Wall()
{
	if(geom)
		dGeomDestroy(geom);
	world.remove_object(this);
	world.get_scene().remove(*this);
}

std::array<Wall::Vertex, 4> Wall::get_quad(int s, float width, float height)
{
	std::array<Vertex, 4> quad = {};
	if(s<FLOOR || s>FAR)
		return quad;
	for(unsigned i=0; i<4; ++i)
	{
		unsigned c = quad_corners[s][i];
		Vertex &v = quad[i];
		v.x = (c&1) ? width/2 : -width/2;
		v.y = (c&2) ? height : 0;
		v.z = (c&4) ? wall_height : 0;
		v.r = v.g = v.b = 1;
		v.a = (v.z==0) ? 1 : 0;
		v.s = (v.x>0) ? 1 : 0;
		v.t = (v.y>0) ? height/width : 0;
	}
	return quad;
}

void Wall::build_mesh() const
{
	mesh.reset(new Kov::GL::Mesh(Kov::GL::COLOR4UB_TEXCOORD2_NORMAL3_VERTEX3));
	std::shared_ptr<Kov::GL::MeshBuilder> bld = mesh->modify();
	bld->begin(Kov::GL::QUADS);
	bld->normal(0, 0, 1);
	for(const Vertex &v: get_quad(side, world.get_width(), world.get_height()))
	{
		bld->color(v.r, v.g, v.b, v.a);
		bld->texcoord(v.s, v.t);
		bld->vertex(v.x, v.y, v.z);
	}
	bld->end();
}

bool Wall::has_pass(const Kov::GL::PassTag &tag) const
{
	return tag==Kov::GL::PassTag() || tag==Kov::GL::PassTag("noshader") || tag==Kov::GL::PassTag("light");
}

void Wall::render(const Kov::GL::PassTag &tag) const
{
	using namespace Kov::GL;

	if(side<FLOOR || side>FAR)
		return;
	if(!mesh)
		build_mesh();

	/* Fixed-function lighting keeps the surface of the model drawn before,
	and the scene's order among equals is by address: a glowing ball's
	emission would light the floor in some runs and not in others.  The
	walls set a plain surface of their own, whose ambient and diffuse follow
	the vertex colours. */
	plain_surface.apply();
	glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
	glEnable(GL_COLOR_MATERIAL);

	// Without a background the walls show their vertex colours alone.
	const Background *background = world.get_background();
	const Program *program = nullptr;
	if(background)
	{
		bool use_shader = (tag!=PassTag("noshader"));
		background->bind(use_shader);
		if(use_shader)
			program = background->get_shader();
	}
	if(program)
		Uniform1i(tag==PassTag("light") ? 1 : 0).apply(program->get_uniform_location("use_shadow"));
	if(program && tag==PassTag("light"))
		Uniform1i(2).apply(program->get_uniform_location("shadow"));

	/* Only the floor reflects, and only through the background's program:
	fixed-function texturing would multiply the floor by one texel of the
	reflection.  Nor does it reflect in the reflection itself, whose texture
	is then the target being drawn. */
	const Reflection *reflection = world.get_reflection();
	bool reflecting = (side==FLOOR && program && reflection && !reflection->is_rendering());
	if(reflecting)
	{
		TextureUnitState::activate(1);
		reflection->get_texture().bind();
	}
	else if(program)
		Uniform1f(0.0f).apply(program->get_uniform_location("refl_str"));

	mesh->draw();

	if(reflecting)
	{
		Texture::unbind();
		TextureUnitState::activate(0);
	}
	Program::unbind();
	Texture::unbind();
	glDisable(GL_COLOR_MATERIAL);
}

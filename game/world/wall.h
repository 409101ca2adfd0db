// One side of the box that holds the play field: an infinite plane in the
// collision space and one textured quad, fading out toward its top edge.
#ifndef GAME_WORLD_WALL_H_
#define GAME_WORLD_WALL_H_

#include <array>
#include <memory>

#include <ode/ode.h>

#include "kov/gl/mesh.h"
#include "kov/gl/renderable.h"

#include "game/world/object.h"

class Wall: public Object, public Kov::GL::Renderable
{
public:
	static constexpr OwnKind<Wall> kind{WALL};

	enum Side
	{
		FLOOR = 0,
		LEFT = 1,
		RIGHT = 2,
		FAR = 3
	};

	// One corner of a wall's quad.
	struct Vertex
	{
		float r, g, b, a;
		float s, t;
		float x, y, z;
	};

	static const float wall_height;

private:
	int side;
	dGeomID geom;
	// Built at the first draw, so that a World needs no OpenGL context until
	// it is drawn.
	mutable std::unique_ptr<Kov::GL::Mesh> mesh;

public:
	Wall(World &, int side);
	~Wall() override;

	int get_side() const { return side; }
	dGeomID get_geom() const { return geom; }

	// The quad of a side of a play field width x height, corners in drawing
	// order.
	static std::array<Vertex, 4> get_quad(int side, float width, float height);

	bool has_pass(const Kov::GL::PassTag &) const override;
	void render(const Kov::GL::PassTag &) const override;

private:
	void build_mesh() const;
};

#endif

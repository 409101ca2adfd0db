/*
 * Turns the physics engine's positions and 3 x 4 rotations into 4 x 4 OpenGL matrices and builds
 * an axis-angle quaternion, while draw_fullscreen_quad swaps in its own projection and modelview
 * and restores both.
 */
#include "game/world/geometry.h"

#include <cmath>

#include "kov/gl/immediate.h"
#include "kov/gl/matrix.h"

void position_rotation_matrix(const dReal *p, const dReal *r, double out[16])
{
	// The rotation is the physics engine's 3 x 4 row-major matrix.
	for(unsigned j=0; j<3; ++j)
	{
		// out[j*4+i] is row i, column j in OpenGL's column-major order and r[i*4+j] is the same
		// element in the engine's rows of four, so this copies without transposing and skips the
		// fourth entry of each row.
		for(unsigned i=0; i<3; ++i)
			out[j*4+i] = r[i*4+j];
		out[j*4+3] = 0;
	}
	for(unsigned i=0; i<3; ++i)
		out[12+i] = p[i];
	out[15] = 1;
}

void body_matrix(dBodyID body, double out[16])
{
	position_rotation_matrix(dBodyGetPosition(body), dBodyGetRotation(body), out);
}

void geom_matrix(dGeomID geom, double out[16])
{
	position_rotation_matrix(dGeomGetPosition(geom), dGeomGetRotation(geom), out);
}

void normalize(Vector3 &v)
{
	float len = std::sqrt(v.length_squared());
	v.x /= len;
	v.y /= len;
	v.z /= len;
}

Quaternion quat_from_axis_angle(const Vector3 &axis, double angle)
{
	float ax = axis.x, ay = axis.y, az = axis.z;
	float l = ax*ax+ay*ay+az*az;
	// A zero axis gives the identity rotation rather than a division by zero.
	if(l<=0)
		return Quaternion();
	float half = static_cast<float>(angle)*0.5f;
	// Dividing by the axis length normalises it here: axis (0, 0, 2) and angle pi give s = 0.5 and
	// the quaternion (about 0, 0, 0, 1).
	float s = std::sin(half)/std::sqrt(l);
	return Quaternion(std::cos(half), ax*s, ay*s, az*s);
}

void draw_fullscreen_quad()
{
	using namespace Kov::GL;

	matrix_mode(GL_PROJECTION);
	push_matrix();
	load_identity();
	ortho_bottomleft(1, 1);
	matrix_mode(GL_MODELVIEW);
	push_matrix();
	load_identity();

	Immediate imm(COLOR4UB_TEXCOORD2_VERTEX2);
	imm.color(1, 1, 1, 1);
	imm.begin(QUADS);
	static const float corners[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
	for(const float *c: corners)
	{
		imm.texcoord(c[0], c[1]);
		imm.vertex(c[0], c[1]);
	}
	imm.end();

	matrix_mode(GL_PROJECTION);
	pop_matrix();
	matrix_mode(GL_MODELVIEW);
	pop_matrix();
}

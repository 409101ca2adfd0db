// Vectors and orientations as the game objects exchange them, and the small
// conversions between the physics bodies and OpenGL matrices.
#ifndef GAME_WORLD_GEOMETRY_H_
#define GAME_WORLD_GEOMETRY_H_

#include <ode/ode.h>

struct Vector3
{
	double x = 0;
	double y = 0;
	double z = 0;

	Vector3() = default;
	Vector3(double x_, double y_, double z_): x(x_), y(y_), z(z_) { }

	Vector3 operator+(const Vector3 &v) const { return Vector3(x+v.x, y+v.y, z+v.z); }
	Vector3 operator-(const Vector3 &v) const { return Vector3(x-v.x, y-v.y, z-v.z); }
	Vector3 operator-() const { return Vector3(-x, -y, -z); }
	Vector3 operator*(double s) const { return Vector3(x*s, y*s, z*s); }
	double dot(const Vector3 &v) const { return x*v.x+y*v.y+z*v.z; }
	double length_squared() const { return dot(*this); }
};

inline Vector3 operator*(double s, const Vector3 &v)
{
	return v*s;
}

// w first, as the physics engine orders a quaternion.
struct Quaternion
{
	double w = 1;
	double x = 0;
	double y = 0;
	double z = 0;

	Quaternion() = default;
	Quaternion(double w_, double x_, double y_, double z_): w(w_), x(x_), y(y_), z(z_) { }
};

// Column-major OpenGL matrices of a body's, a geom's or an explicit
// position and rotation.
void body_matrix(dBodyID, double out[16]);
void geom_matrix(dGeomID, double out[16]);
void position_rotation_matrix(const dReal *position, const dReal *rotation, double out[16]);

// The length is rounded to single precision before the division.
void normalize(Vector3 &);

// As the physics engine builds it, in single precision.
Quaternion quat_from_axis_angle(const Vector3 &axis, double angle);

// One white quad over the whole viewport, texture coordinates 0 to 1.
void draw_fullscreen_quad();

#endif

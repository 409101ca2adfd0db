#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "kov/core/exception.h"

#include "game/world/camera.h"
#include "game/world/geometry.h"

namespace {

const float tilt = 0.5235988f;

TEST(Camera, FitsThePlayField)
{
	struct Case
	{
		float width, height;
		double distance, y, z;
	};
	const Case cases[] = {
		// One pass of the fit.
		{ 20, 15, 25.48, -5.52, 21.91 },
		// Deeper than wide: the second pass decides.
		{ 10, 30, 42.74, -7.79, 36.20 },
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
		Camera cam(c.width, c.height, tilt, 4.0f/3);
		EXPECT_NEAR(cam.get_distance(), c.distance, 0.005);
		EXPECT_EQ(cam.get_position().x, 0);
		EXPECT_NEAR(cam.get_position().y, c.y, 0.005);
		EXPECT_NEAR(cam.get_position().z, c.z, 0.005);
	}
}

TEST(Camera, UnprojectMapsTheViewOntoTheFloor)
{
	Camera cam(20, 15, tilt, 4.0f/3);
	// The centre of the window is the floor point on the view axis.
	Vector3 centre = cam.unproject(0, 0);
	const Vector3 &p = cam.get_position();
	const Vector3 &f = cam.get_forward();
	double t = -p.z/f.z;
	EXPECT_NEAR(centre.x, 0, 1e-9);
	EXPECT_NEAR(centre.y, p.y+t*f.y, 1e-5);
	EXPECT_EQ(centre.z, 0);

	// With margins of 0.15 the window's x = -0.7 is the frustum's left edge,
	// where the ray's sideways part is half its depth.
	cam.set_margins(0.15f, 0.15f);
	Vector3 left = cam.unproject(-0.7f, 0);
	Vector3 q = cam.get_position();
	Vector3 ray = left-q;
	double depth = ray.dot(cam.get_forward());
	EXPECT_NEAR(ray.x/depth, -0.5, 1e-6);
	EXPECT_NEAR(left.z, 0, 1e-9);

	// The top of the window looks farther up the field than the bottom.
	cam.set_margins(0, 0);
	EXPECT_GT(cam.unproject(0, 0.5f).y, cam.unproject(0, -0.5f).y);
}

TEST(Camera, RefusesSizesItCannotFit)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	struct Case
	{
		float width, height, aspect;
	};
	const Case cases[] = {
		{ 20, 15, nan }, { 20, 15, 0 }, { 20, 15, -1 }, { 0, 15, 1 }, { 20, -3, 1 },
		{ inf, 15, 1 }, { nan, 15, 1 },
		// Finite, but the distance overflows single precision.
		{ 3e38f, 3e38f, 1.333f },
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " aspect " << c.aspect);
		EXPECT_THROW(Camera(c.width, c.height, tilt, c.aspect), Kov::InvalidParameterValue);
	}
	Camera cam(20, 15, tilt, 1);
	EXPECT_THROW(cam.set_size(20, nan), Kov::InvalidParameterValue);
}

TEST(Geometry, MatrixAndQuaternionHelpers)
{
	// A quarter turn about z moved to (1, 2, 3).
	Quaternion q = quat_from_axis_angle(Vector3(0, 0, 2), M_PI/2);
	EXPECT_NEAR(q.w, std::sqrt(0.5), 1e-7);
	EXPECT_NEAR(q.z, std::sqrt(0.5), 1e-7);
	EXPECT_EQ(q.x, 0);

	dMatrix3 r;
	dQuaternion dq = { q.w, q.x, q.y, q.z };
	dQtoR(dq, r);
	dReal p[3] = { 1, 2, 3 };
	double m[16];
	position_rotation_matrix(p, r, m);
	// The x axis turns into y: the first column is (0, 1, 0).
	const double expected[16] = { 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1 };
	for(unsigned i=0; i<16; ++i)
		EXPECT_NEAR(m[i], expected[i], 1e-6) << i;

	Vector3 v(3, 0, 4);
	normalize(v);
	EXPECT_NEAR(v.x, 0.6, 1e-7);
	EXPECT_NEAR(v.z, 0.8, 1e-7);
}

} // namespace

/*
 * Turns sizes or a field of view into glFrustum and glOrtho bounds that multiply the current
 * matrix.
 */
#include "kov/gl/matrix.h"

#include <cmath>

namespace Kov {
namespace GL {

void frustum(double left, double right, double bottom, double top, double near, double far)
{
	glFrustum(left, right, bottom, top, near, far);
}

void frustum_centered(double width, double height, double near, double far)
{
	glFrustum(-width/2, width/2, -height/2, height/2, near, far);
}

void perspective(double fov, double aspect, double near, double far)
{
	// fov*pi/360 is half the angle in radians; e.g. fov 90 and near 1 give half_height 1, and
	// aspect 2 gives x from -2 to 2.
	double half_height = std::tan(fov*M_PI/360)*near;
	glFrustum(-half_height*aspect, half_height*aspect, -half_height, half_height, near, far);
}

void ortho(double left, double right, double bottom, double top, double near, double far)
{
	glOrtho(left, right, bottom, top, near, far);
}

void ortho_centered(double width, double height)
{
	// Depth 0 to 1 keeps only eye-space z from 0 to -1.
	glOrtho(-width/2, width/2, -height/2, height/2, 0, 1);
}

void ortho_bottomleft(double width, double height)
{
	glOrtho(0, width, 0, height, 0, 1);
}

void ortho_topleft(double width, double height)
{
	glOrtho(0, width, height, 0, 0, 1);
}

} // namespace GL
} // namespace Kov

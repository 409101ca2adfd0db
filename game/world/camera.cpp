/*
 * Places a tilted camera so that the play field fills the window between the side margins, and
 * loads the matching matrices. fit starts from a guessed distance and keeps scaling it by the
 * ratio r while r exceeds 1, then derives the position from it. The constructor and every size or
 * margin change refit. apply and unproject both rely on that distance and position.
 */
#include "game/world/camera.h"

#include <cmath>

#include <GL/gl.h>

#include "kov/core/exception.h"
#include "kov/gl/matrix.h"

namespace {

bool positive_finite(float v)
{
	return std::isfinite(v) && v>0;
}

} // namespace

Camera::Camera(float w, float h, float t, float a):
	width(w),
	height(h),
	tilt(t),
	aspect(a),
	left_margin(0),
	right_margin(0),
	distance(0),
	forward(0, std::sin(t), -std::cos(t))
{
	// Fitting at once means distance and position are set, or the constructor throws, before any
	// other call.
	fit();
}

void Camera::set_size(float w, float h)
{
	width = w;
	height = h;
	fit();
}

void Camera::set_margins(float l, float r)
{
	left_margin = l;
	right_margin = r;
	fit();
}

void Camera::fit()
{
	if(!positive_finite(width) || !positive_finite(height) || !positive_finite(aspect) || !std::isfinite(tilt) ||
	   !std::isfinite(left_margin) || !std::isfinite(right_margin))
		throw Kov::InvalidParameterValue("Camera needs a finite, positive size and aspect");

	const float fy = forward.y;
	const float fz = forward.z;
	const float h = height;
	// Starting guess for the fit loop; it only grows from here.
	float d = width+fy*h/2-2*fz;
	float a, b, tan_far, tan_near;
	while(true)
	{
		a = d+fy*h/2+2*fz;
		tan_far = (2*fy-fz*h/2)/a;
		b = d-fy*h/2;
		tan_near = (fz*h/2)/b;
		float r = (tan_far-tan_near)*(1-left_margin-right_margin)*aspect;
		// A growth too small to change the distance would repeat for ever.
		if(!(r>1) || r*d==d || !std::isfinite(r*d))
			break;
		d = r*d;
	}
	double k = (tan_far+tan_near)/(1/a+1/b);
	Vector3 p(0, h/2-fy*d-fz*k, -fz*d+fy*k);
	if(!std::isfinite(d) || !std::isfinite(p.y) || !std::isfinite(p.z))
		throw Kov::InvalidParameterValue("Camera cannot fit the play field");
	distance = d;
	position = p;
}

void Camera::apply() const
{
	using namespace Kov::GL;

	matrix_mode(GL_PROJECTION);
	load_identity();
	float s = 1-left_margin-right_margin;
	scale(s, s, 1);
	translate(left_margin-right_margin, 0, 0);
	// The near plane lies at a fifth of the fitted distance, and the far plane lies ten times
	// further out.
	double near = 0.2*distance;
	frustum_centered(near, near/aspect, near, 10*near);

	matrix_mode(GL_MODELVIEW);
	load_identity();
	// The angle is in degrees and turns the opposite way to apply_tilt.
	rotate(tilt*180/M_PI, -1, 0, 0);
	translate(-position.x, -position.y, -position.z);
}

void Camera::apply_tilt() const
{
	Kov::GL::rotate(tilt*180/M_PI, 1, 0, 0);
}

Vector3 Camera::unproject(float x, float y) const
{
	double s = 1.0-left_margin-right_margin;
	double q = (x/s-left_margin+right_margin)*0.5;
	double v = (y/aspect/s)*0.5;
	Vector3 ray(q, forward.y-forward.z*v, forward.z+forward.y*v);
	// At t, position.z-t*ray.z is zero, so the returned point lies on the floor plane.
	double t = position.z/ray.z;
	return position-t*ray;
}

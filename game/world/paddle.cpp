/*
 * Builds the paddle from two ODE bodies: a carriage on a slider driven by a linear motor along x,
 * and the paddle body hinged to it and turned by an angular motor. It also makes its geoms and
 * connects its input signals. The move and turbo handlers share slide_velocity and turbo_factor,
 * which apply_slide_velocity multiplies into the motor. Each tick keeps a held ball in front of
 * the paddle and steers the hinge toward flip_target; a flip drops the ball.
 */
#include "game/world/paddle.h"

#include <algorithm>

#include "kov/gl/matrix.h"
#include "kov/input/binary_control.h"
#include "kov/input/smooth_control.h"

#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/collision_category.h"
#include "game/world/paddle_type.h"
#include "game/world/world.h"
#include "game/world/world_host.h"

Paddle::Paddle(World &w, const PaddleType &t):
	Object(w, kind.bits),
	ObjectInstance(t),
	type(t),
	slide_body(dBodyCreate(w.get_ode_world())),
	slider(dJointCreateSlider(w.get_ode_world(), nullptr)),
	slide_motor(dJointCreateLMotor(w.get_ode_world(), nullptr)),
	body(dBodyCreate(w.get_ode_world())),
	hinge(dJointCreateHinge(w.get_ode_world(), nullptr)),
	flip_motor(dJointCreateAMotor(w.get_ode_world(), nullptr)),
	flip_target(0),
	slide_velocity(0),
	turbo_factor(1),
	ball(nullptr)
{
	// These are the clamped body sizes, not the type's raw ones.
	const PaddleType::Size size = type.get_body_size();

	dMass mass;
	dMassSetZero(&mass);
	dMassSetBox(&mass, 1.0, 0.5, 0.5, 0.5);
	dBodySetMass(slide_body, &mass);
	// Neither body feels gravity, so the paddle keeps its height with no support.
	dBodySetGravityMode(slide_body, 0);
	dMassSetZero(&mass);
	dMassSetBox(&mass, 1.0, size.x, size.y, size.z);
	dBodySetMass(body, &mass);
	dBodySetGravityMode(body, 0);
	dBodySetPosition(slide_body, 0, 1.0, size.z/2);
	// Both bodies start at x 0, y 1, with their base at z 0.
	dBodySetPosition(body, 0, 1.0, size.z/2);

	// A level narrower than the paddle leaves it no room: both stops at 0
	// rather than crossed.
	float travel = std::max(0.0f, (w.get_width()-size.x)/2);
	dJointAttach(slider, slide_body, nullptr);
	dJointSetSliderAxis(slider, 1, 0, 0);
	dJointSetSliderParam(slider, dParamLoStop, -travel);
	dJointSetSliderParam(slider, dParamHiStop, travel);

	const WorldSettings &settings = w.get_host().get_world_settings();
	// The motor's force limit scales with sensitivity: a sensitivity of 1 gives 100.
	dJointSetLMotorParam(slide_motor, dParamFMax, static_cast<float>(settings.sensitivity*100));
	dJointSetLMotorNumAxes(slide_motor, 1);
	dJointAttach(slide_motor, slide_body, nullptr);
	dJointSetLMotorAxis(slide_motor, 0, 0, 1, 0, 0);

	dJointAttach(hinge, slide_body, body);
	dJointSetHingeAxis(hinge, 0, 0, -1);

	dJointSetAMotorParam(flip_motor, dParamFMax, 1000);
	dJointSetAMotorNumAxes(flip_motor, 1);
	dJointAttach(flip_motor, body, nullptr);
	// The motor's single axis is world z; tick sets its target velocity.
	dJointSetAMotorAxis(flip_motor, 0, 0, 0, 0, 1);

	bool round = type.get_round_ends();
	// Round ends wider than the whole paddle leave the box between them no
	// length.
	geoms.push_back(dCreateBox(w.get_space(), round ? std::max(0.0f, size.x - size.y) : size.x, size.y, size.z));
	if(round)
	{
		float offset = (size.x-size.y)/2;
		for(float x: { offset, -offset })
		{
			dGeomID cap = dCreateCapsule(w.get_space(), size.y/2, size.z);
			dGeomSetBody(cap, body);
			dGeomSetOffsetPosition(cap, x, 0, 0);
			geoms.push_back(cap);
		}
	}
	dGeomSetBody(geoms.front(), body);
	for(dGeomID g: geoms)
	{
		dGeomSetCategoryBits(g, CollisionCategory::paddle);
		dGeomSetCollideBits(g, CollisionCategory::paddle_meets);
		// The data is stored as an Object pointer, so any code reading a geom's data gets the same
		// pointer type whatever the object's class.
		dGeomSetData(g, static_cast<Object *>(this));
	}

	material.set_ambient(0.8f, 0.8f, 0.8f, 1.0f);

	PaddleControls controls = w.get_host().get_paddle_controls();
	// The paddle is sigc::trackable, so these connections end when it is destroyed.
	controls.move.signal_motion.connect(sigc::mem_fun(this, &Paddle::move));
	controls.flip_left.signal_press.connect(sigc::mem_fun(this, &Paddle::flip_left));
	controls.flip_left.signal_release.connect(sigc::mem_fun(this, &Paddle::flip_release));
	controls.flip_right.signal_press.connect(sigc::mem_fun(this, &Paddle::flip_right));
	controls.flip_right.signal_release.connect(sigc::mem_fun(this, &Paddle::flip_release));
	controls.turbo.signal_press.connect(sigc::mem_fun(this, &Paddle::turbo_on));
	controls.turbo.signal_release.connect(sigc::mem_fun(this, &Paddle::turbo_off));

	w.add_paddle(this);
	w.get_scene().add(*this);
}

Paddle::~Paddle()
{
	// Geoms and joints go before the bodies they are attached to.
	for(dGeomID g: geoms)
		dGeomDestroy(g);
	for(dJointID j: { slider, slide_motor, hinge, flip_motor })
		dJointDestroy(j);
	dBodyDestroy(slide_body);
	dBodyDestroy(body);
	world.remove_object(this);
	world.get_scene().remove(*this);
}

void Paddle::tick(const Kov::Time::TimeDelta &)
{
	if(ball)
		hold_ball();
	// This is a proportional drive with gain 30: a target of 0.3 at angle 0 asks for 9 rad/s,
	// falling to zero as the angle reaches the target.
	dJointSetAMotorParam(flip_motor, dParamVel, (flip_target-dJointGetHingeAngle(hinge))*30.0);
}

void Paddle::attach_ball(Ball *b)
{
	ball = b;
	hold_ball();
}

void Paddle::hold_ball()
{
	float r = ball->get_type().get_body_radius();
	const dReal *q = dBodyGetPosition(body);
	// The ball sits at the paddle's x, half a thickness plus its radius ahead in y, on the floor
	// at z equal to its radius. Zeroing its velocities each tick makes it ride with the paddle.
	ball->set_position(Vector3(q[0], q[1] + type.get_body_size().y / 2 + r, r));
	ball->set_linear_velocity(Vector3());
	ball->set_angular_velocity(Vector3());
}

Vector3 Paddle::get_position() const
{
	const dReal *p = dBodyGetPosition(body);
	return Vector3(p[0], p[1], p[2]);
}

Vector3 Paddle::get_normal() const
{
	const dReal *r = dBodyGetRotation(body);
	// ODE stores the rotation as three rows of four; entries 1, 5 and 9 form its second column.
	return Vector3(r[1], r[5], r[9]);
}

float Paddle::get_length() const
{
	return type.get_body_size().x;
}

float Paddle::get_thickness() const
{
	return type.get_body_size().y;
}

void Paddle::move(float x)
{
	// For example, speed 1 and input 0.5 give 2, or 3.4 under turbo.
	slide_velocity = world.get_host().get_world_settings().speed*x*4.0;
	apply_slide_velocity();
}

void Paddle::flip_left()
{
	// A flip lets go of a held ball and aims about 0.3 rad to either side.
	ball = nullptr;
	flip_target = -0.3;
}

void Paddle::flip_right()
{
	ball = nullptr;
	flip_target = 0.3;
}

void Paddle::flip_release()
{
	flip_target = 0.0;
}

void Paddle::turbo_on()
{
	turbo_factor = 1.7;
	apply_slide_velocity();
}

void Paddle::turbo_off()
{
	turbo_factor = 1.0;
	apply_slide_velocity();
}

void Paddle::apply_slide_velocity()
{
	dJointSetLMotorParam(slide_motor, dParamVel, slide_velocity*turbo_factor);
}

void Paddle::setup_render(const Kov::GL::ObjectPass &) const
{
	double m[16];
	// setup_render pushes a matrix that finish_render pops, so the two must come in pairs.
	body_matrix(body, m);
	Kov::GL::push_matrix();
	Kov::GL::mult_matrix(m);
	material.apply();
}

void Paddle::finish_render(const Kov::GL::ObjectPass &) const
{
	Kov::GL::pop_matrix();
}

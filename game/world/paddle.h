// The player's bat: a carriage that slides along x under a linear motor, and
// the paddle body hinged to it, swung by an angular motor for a flipper
// stroke.  It holds a new ball in front of it until a flip releases it.
#ifndef GAME_WORLD_PADDLE_H_
#define GAME_WORLD_PADDLE_H_

#include <vector>

#include <ode/ode.h>
#include <sigc++/trackable.h>

#include "kov/gl/material.h"
#include "kov/gl/object_instance.h"

#include "game/world/object.h"

class Ball;
class PaddleType;

class Paddle: public Object, public Kov::GL::ObjectInstance, public sigc::trackable
{
public:
	static constexpr OwnKind<Paddle> kind{PADDLE};

private:
	const PaddleType &type;
	dBodyID slide_body;
	dJointID slider;
	dJointID slide_motor;
	dBodyID body;
	dJointID hinge;
	dJointID flip_motor;
	std::vector<dGeomID> geoms;
	double flip_target;
	double slide_velocity;
	double turbo_factor;
	Ball *ball;
	Kov::GL::Material material;

public:
	Paddle(World &, const PaddleType &);
	~Paddle() override;

	void tick(const Kov::Time::TimeDelta &) override;

	void attach_ball(Ball *);
	// Puts the held ball in front of the paddle, at rest on the floor.
	void hold_ball();
	// The World lets go of a ball it deletes.
	void forget_ball(Ball *b)
	{
		if(ball==b)
			ball = nullptr;
	}
	Ball *get_ball() const { return ball; }

	Vector3 get_position() const;
	// The paddle body's y axis in world coordinates.
	Vector3 get_normal() const;
	float get_length() const;
	float get_thickness() const;
	const PaddleType &get_type() const { return type; }
	dBodyID get_body() const { return body; }
	dBodyID get_slide_body() const { return slide_body; }
	dJointID get_slider() const { return slider; }
	dJointID get_slide_motor() const { return slide_motor; }
	dJointID get_hinge() const { return hinge; }
	const std::vector<dGeomID> &get_geoms() const { return geoms; }
	double get_flip_target() const { return flip_target; }

	void move(float);
	void flip_left();
	void flip_right();
	void flip_release();
	void turbo_on();
	void turbo_off();

	void setup_render(const Kov::GL::ObjectPass &) const override;
	void finish_render(const Kov::GL::ObjectPass &) const override;

private:
	void apply_slide_velocity();
};

#endif

/*
 * Gives a ball a sphere body in the World's space and registers it with the World and the scene.
 * Each step it marks the ball dead below y -10, applies the magnet, links it to a nearby ball and
 * adds the pull. Its state drops from ACTIVE to SLOWING under speed 0.35, then to INACTIVE after
 * five slow seconds, and goes back to ACTIVE above 0.5; entering or leaving INACTIVE emits
 * signal_state_changed. setup_render pushes the body matrix that finish_render pops, so the two
 * calls must pair.
 */
#include "game/world/ball.h"

#include <cmath>

#include "kov/gl/matrix.h"

#include "game/world/ball_type.h"
#include "game/world/collision_category.h"
#include "game/world/link.h"
#include "game/world/paddle.h"
#include "game/world/world.h"

Ball::Ball(World &w, const BallType &t):
	DynamicObject(w, kind.bits),
	ObjectInstance(t),
	type(t),
	state(INACTIVE),
	link(nullptr)
{
	float r = type.get_body_radius();
	geom = dCreateSphere(w.get_space(), r);
	dMass mass;
	dMassSetZero(&mass);
	dMassSetSphere(&mass, 1.0, r);
	dBodySetMass(body, &mass);
	dBodySetPosition(body, 0, 0, r);
	dGeomSetBody(geom, body);
	dGeomSetCategoryBits(geom, CollisionCategory::ball);
	dGeomSetCollideBits(geom, CollisionCategory::ball_meets);
	dGeomSetData(geom, static_cast<Object *>(this));

	w.add_ball(this);
	w.get_scene().add(*this);
}

Ball::~Ball()
{
	if(link)
		link->detach();
	world.remove_ball(this);
	world.get_scene().remove(*this);
}

void Ball::tick(const Kov::Time::TimeDelta &step)
{
	const Vector3 p = get_position();
	const Vector3 v = get_linear_velocity();

	if(p.y<-10.0)
		dead = true;

	float magnet = world.get_ball_magnet();
	if(magnet!=0)
		if(Paddle *paddle = world.get_paddle())
		{
			double dx = paddle->get_position().x-p.x;
			// The distance in which a force of the magnet's size stops the
			// ball along x: brake in time, else pull.
			double d = v.x*v.x/magnet*0.5;
			// With v.x 2 and magnet 0.5, d is 4: a paddle 3 ahead is inside the stopping distance,
			// so the force of -0.5 points against the motion.
			bool brake = (v.x>0 && dx<d) || (v.x<0 && dx<-d);
			dBodyAddForce(body, brake ? -magnet : magnet, 0, 0);
		}

	float reach = type.get_link_distance();
	// Balls below y -2 take no part in linking, and at most one link is made per step.
	if(reach>0 && !link && p.y>-2.0)
	{
		for(Ball *other: world.get_balls())
		{
			if(other==this || other->link)
				continue;
			Vector3 o = other->get_position();
			if(o.y>-2.0 && (o-p).length_squared()<double(reach)*reach)
			{
				new Link(world, *this, *other, reach);
				break;
			}
		}
	}

	float pull = world.get_pull_gravity();
	// The pull scales with the mass, so every ball falls with the same acceleration whatever its
	// size.
	dBodyAddForce(body, 0, -pull*get_mass(), 0);

	double speed = std::sqrt(v.length_squared());
	// The gap between 0.35 and 0.5 keeps a ball near the edge from flickering between states: a
	// slowing ball keeps counting down until its speed passes 0.5.
	if(state==ACTIVE)
	{
		if(speed<0.35)
		{
			state = SLOWING;
			slow_timer = Kov::Time::sec*5;
		}
	}
	else if(speed<=0.5)
	{
		if(state==SLOWING)
		{
			slow_timer -= step;
			if(slow_timer<=Kov::Time::TimeDelta())
			{
				state = INACTIVE;
				signal_state_changed.emit(true);
			}
		}
	}
	else
	{
		bool was_inactive = (state==INACTIVE);
		state = ACTIVE;
		if(was_inactive)
			signal_state_changed.emit(false);
	}
}

void Ball::setup_render(const Kov::GL::ObjectPass &) const
{
	double m[16];
	body_matrix(body, m);
	Kov::GL::push_matrix();
	Kov::GL::mult_matrix(m);
}

void Ball::finish_render(const Kov::GL::ObjectPass &) const
{
	Kov::GL::pop_matrix();
}

// The contact handlers: how hard things bounce off each other, how they rub,
// when a ball breaks through a brick and when a bonus item is collected.
#include "game/world/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/bonus.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/collider.h"
#include "game/world/paddle.h"
#include "game/world/wall.h"

template<typename A, typename B>
void World::add_collider(bool (World::*handler)(A *, B *, dContact &))
{
	colliders.emplace_back(new Collider2<A, B>(sigc::mem_fun(*this, handler)));
}

void World::add_colliders()
{
	// The first collider that recognises a pair decides it.
	add_collider(&World::collide_ball_brick);
	add_collider(&World::collide_ball_bonus);
	add_collider(&World::collide_ball_ball);
	add_collider(&World::collide_paddle_bonus);
	add_collider(&World::collide_paddle_object);
	add_collider(&World::collide_brick_brick);
	add_collider(&World::collide_brick_bonus);
	add_collider(&World::collide_wall_object);
}

namespace {

void bounce(dContact &contact, dReal value)
{
	contact.surface.mode |= dContactBounce;
	contact.surface.bounce = value;
}

} // namespace

bool World::collide_ball_brick(Ball *ball, Brick *brick, dContact &contact)
{
	const BrickType &type = brick->get_type();
	Vector3 v = ball->get_linear_velocity();
	const dReal *n = contact.geom.normal;
	double speed = std::abs(n[0]*v.x+n[1]*v.y+n[2]*v.z);

	bounce(contact, type.get_bouncyness());
	// The boost adds to the speed the ball leaves with.  Below the smallest
	// speed that bounces at all, the plain bounciness stands, rather than a
	// division by a speed of about 0.
	if(speed > contact.surface.bounce_vel)
	{
		if(type.get_boost() != 0)
			contact.surface.bounce = type.get_bouncyness() * (speed + type.get_boost()) / speed;
		// A brick speeds a ball up to max_rebound_speed at most, however
		// often it is hit, and a boost against the hit stops it dead rather
		// than pull it into the brick.
		dReal most = std::max(dReal(1), max_rebound_speed / speed);
		contact.surface.bounce = std::clamp(contact.surface.bounce, dReal(0), most);
	}

	unsigned power = ball->get_type().get_power();
	bool through = !type.get_indestructible() && power>brick->get_durability();
	brick->hit(power, speed);
	return !through;
}

bool World::collide_ball_bonus(Ball *ball, Bonus *bonus, dContact &contact)
{
	bounce(contact, 0.7);
	if(ball->get_type().get_collect_bonuses() && !bonus->is_dead())
	{
		bonus->collect();
		++bonuses_collected;
	}
	return true;
}

bool World::collide_ball_ball(Ball *, Ball *, dContact &contact)
{
	bounce(contact, 1.0);
	return true;
}

bool World::collide_paddle_bonus(Paddle *, Bonus *bonus, dContact &)
{
	if(!bonus->is_dead())
	{
		bonus->collect();
		++bonuses_collected;
	}
	// The item falls into the paddle, which never pushes it.
	return false;
}

bool World::collide_paddle_object(Paddle *, Object *, dContact &contact)
{
	bounce(contact, 1.0);
	return true;
}

bool World::collide_brick_brick(Brick *, Brick *, dContact &contact)
{
	contact.surface.mu = 2*friction_factor;
	return true;
}

bool World::collide_brick_bonus(Brick *, Bonus *, dContact &contact)
{
	contact.surface.mu = 2*friction_factor;
	return true;
}

bool World::collide_wall_object(Wall *wall, Object *other, dContact &contact)
{
	if(wall->get_side()!=Wall::FLOOR)
	{
		bounce(contact, 1.0);
		contact.surface.bounce_vel = 0.03;
		return true;
	}

	float f = friction_factor;
	contact.surface.mu = (f<1) ? 1/(1-f)-1 : std::numeric_limits<float>::max();

	if(quake>0)
		if(DynamicObject *dyn = kind_cast<DynamicObject>(other))
		{
			float s = std::sin(quake_phase);
			float m = dyn->get_mass();
			dyn->add_force(Vector3(0, 0.3f*quake*s*m*quake_scale, quake*s*s*m*quake_scale));
		}
	return true;
}

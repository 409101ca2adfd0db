/*
 * Builds a falling bonus item as a capsule body registered with the World and the scene. Each step
 * it drags the item's spin and pulls it down. On collect it plays its sound, applies its type and
 * marks itself dead. The item leaves the World's list and the scene only in the destructor.
 */
#include "game/world/bonus.h"

#include <cmath>

#include "kov/al/source.h"
#include "kov/gl/matrix.h"

#include "game/world/bonus_type.h"
#include "game/world/collision_category.h"
#include "game/world/world.h"
#include "game/world/world_host.h"

Bonus::Bonus(World &w, const BonusType &t):
	DynamicObject(w, kind.bits),
	ObjectInstance(t),
	type(t)
{
	// Radius 0.3 and length 1.0; the mass below uses the same sizes with density 0.7 and direction
	// 1, the x axis, which matches the offset turn.
	geom = dCreateCapsule(w.get_space(), 0.3, 1.0);
	dGeomSetBody(geom, body);
	// A quarter turn about y lays the capsule's axis along the body's x.
	dQuaternion q = { 0.7071, 0, 0.7071, 0 };
	dGeomSetOffsetQuaternion(geom, q);
	dGeomSetCategoryBits(geom, CollisionCategory::bonus);
	dGeomSetCollideBits(geom, CollisionCategory::bonus_meets);
	dGeomSetData(geom, static_cast<Object *>(this));
	dMass mass;
	dMassSetZero(&mass);
	dMassSetCapsule(&mass, 0.7, 1, 0.3, 1.0);
	dBodySetMass(body, &mass);

	w.add_bonus(this);
	w.get_scene().add(*this);
}

Bonus::~Bonus()
{
	world.remove_bonus(this);
	world.get_scene().remove(*this);
}

void Bonus::tick(const Kov::Time::TimeDelta &step)
{
	DynamicObject::tick(step);

	// Items fall out at y -5, sooner than balls, which go at -10.
	if(dBodyGetPosition(body)[1]<-5.0)
		dead = true;

	if(dBodyIsEnabled(body))
	{
		float m = get_mass();
		const dReal *w = dBodyGetAngularVel(body);
		// The drag torque grows with the square of the spin: at 10 rad/s on mass 1, k is -0.05 and
		// the torque is 0.5 against the spin.
		double k = -m*std::sqrt(w[0]*w[0]+w[1]*w[1]+w[2]*w[2])*0.005;
		dBodyAddTorque(body, k*w[0], k*w[1], k*w[2]);
		dBodyAddForce(body, 0, -world.get_pull_gravity() * m, 0);
	}
}

void Bonus::collect()
{
	const WorldSettings &settings = world.get_host().get_world_settings();
	if(settings.sfx_enabled && type.get_collect_sound())
	{
		Vector3 p = get_position();
		// No free voice: the collection is simply not heard.
		if(Kov::AL::Source *src = world.get_sound_pool().play(*type.get_collect_sound(), p.x, p.y, p.z))
		{
			// Rolloff 0 keeps the sound at full gain whatever the distance, and the volume setting
			// is a percentage.
			src->set_rolloff_factor(0);
			src->set_gain(settings.sfx_volume/100.0f);
		}
	}
	type.apply(world, *this);
	dead = true;
}

void Bonus::setup_render(const Kov::GL::ObjectPass &) const
{
	double m[16];
	body_matrix(body, m);
	Kov::GL::push_matrix();
	Kov::GL::mult_matrix(m);
}

void Bonus::finish_render(const Kov::GL::ObjectPass &) const
{
	Kov::GL::pop_matrix();
}

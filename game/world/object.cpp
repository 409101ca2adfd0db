/*
 * Object records its kind bits and the World's next creation number. DynamicObject owns one ODE
 * body, passes its state through, and runs rest logic in two parts. During the collision pass,
 * on_collision gathers contacts, support and wake flags. Then tick judges stillness, disables or
 * enables the body, and clears those per-step flags, so collisions must come before tick in each
 * step.
 */
#include "game/world/object.h"

#include "game/world/world.h"
#include "game/world/world_host.h"

Object::Object(World &w, unsigned k):
	kinds(k),
	world(w),
	creation(w.next_creation())
{ }

// The DYNAMIC bit is ORed into every subclass's kinds, so kind_cast<DynamicObject> finds them all.
DynamicObject::DynamicObject(World &w, unsigned kinds):
	Object(w, kinds | kind.bits),
	body(dBodyCreate(w.get_ode_world()))
{
	// Starts awake, like a newly created ODE body, until its first tick reads the body's state.
	awake = true;
}

DynamicObject::~DynamicObject()
{
	// A subclass may make no geom; if one exists it is destroyed before the body.
	if(geom)
		dGeomDestroy(geom);
	dBodyDestroy(body);
}

namespace {

Vector3 vector_of(const dReal *v)
{
	return Vector3(v[0], v[1], v[2]);
}

} // namespace

Vector3 DynamicObject::get_position() const
{
	return vector_of(dBodyGetPosition(body));
}

void DynamicObject::set_position(const Vector3 &p)
{
	dBodySetPosition(body, p.x, p.y, p.z);
}

Quaternion DynamicObject::get_quaternion() const
{
	const dReal *q = dBodyGetQuaternion(body);
	// ODE stores the quaternion as w, x, y, z.
	return Quaternion(q[0], q[1], q[2], q[3]);
}

void DynamicObject::set_quaternion(const Quaternion &q)
{
	dQuaternion dq = { q.w, q.x, q.y, q.z };
	dBodySetQuaternion(body, dq);
}

Vector3 DynamicObject::get_linear_velocity() const
{
	return vector_of(dBodyGetLinearVel(body));
}

void DynamicObject::set_linear_velocity(const Vector3 &v)
{
	dBodySetLinearVel(body, v.x, v.y, v.z);
}

Vector3 DynamicObject::get_angular_velocity() const
{
	return vector_of(dBodyGetAngularVel(body));
}

void DynamicObject::set_angular_velocity(const Vector3 &v)
{
	dBodySetAngularVel(body, v.x, v.y, v.z);
}

void DynamicObject::add_force(const Vector3 &f)
{
	dBodyAddForce(body, f.x, f.y, f.z);
	// The next tick sees woken and restarts the rest timer.
	woken = true;
}

float DynamicObject::get_mass() const
{
	dMass mass;
	dMassSetZero(&mass);
	dBodyGetMass(body, &mass);
	return mass.mass;
}

void DynamicObject::on_collision(Object *other)
{
	// A contact is counted even when the other geom has no object.
	++contacts;
	if(!other)
		return;
	// Until this object's tick reads its body again, other objects checking it see it as awake.
	if(other->is_awake())
		awake = true;
	if(other->is_dead())
		woken = true;
	if(DynamicObject *dyn = kind_cast<DynamicObject>(other))
	{
		// Only a dynamic object lower in z gives support; any other object always does.
		if(dBodyGetPosition(body)[2]>dBodyGetPosition(dyn->body)[2])
			supported = true;
	}
	else
		supported = true;
}

void DynamicObject::tick(const Kov::Time::TimeDelta &step)
{
	// With optimisation off, the counters keep their values and the body is never disabled here.
	if(!world.get_host().get_world_settings().optimize_physics)
		return;

	double v2 = get_linear_velocity().length_squared();
	double w2 = get_angular_velocity().length_squared();
	// Squared speeds below 0.25 mean speeds below 0.5. Fewer contacts than the last step count as
	// disturbance, and any disturbance resets the timer to 400 ms.
	if(v2<0.25 && w2<0.25 && !woken && contacts>=last_contacts && supported)
		rest_timer -= step;
	else
		rest_timer = Kov::Time::msec*400;

	// For example, with 10 ms steps, 40 still steps in a row disable the body; the first step that
	// is not still enables it again.
	if(rest_timer<=Kov::Time::TimeDelta())
	{
		if(dBodyIsEnabled(body))
			dBodyDisable(body);
	}
	else if(!dBodyIsEnabled(body))
		dBodyEnable(body);

	awake = dBodyIsEnabled(body);
	woken = false;
	last_contacts = contacts;
	contacts = 0;
	supported = false;
}

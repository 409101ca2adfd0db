#include "game/world/world.h"

#include <cmath>
#include <list>

#include "kov/core/profiling_scope.h"

#include "game/world/active_bonus.h"
#include "game/world/collider.h"
#include "game/world/world_host.h"

// One touching pair of the current step.
struct World::Collision
{
	dGeomID geom1;
	dGeomID geom2;
	Object *object1 = nullptr;
	Object *object2 = nullptr;
	dContact contacts[4];
	int count = 0;

	Collision(dGeomID g1, dGeomID g2): geom1(g1), geom2(g2) { }
};

void World::tick(const Kov::Time::TimeDelta &step)
{
	double secs = step/Kov::Time::sec;
	quake_scale = std::sqrt(0.01/secs);

	// An object made by a tick sorts after every older one, so it ticks in
	// this same step; none is deleted here.
	for(auto i=objects.begin(); i!=objects.end(); ++i)
		(*i)->tick(step);

	if(new_ball_request)
		give_new_ball();

	for(const std::unique_ptr<ActiveBonus> &e: bonus_effects)
		e->tick(step);

	{
		Kov::Debug::ProfilingScope scope(host.get_profiler(), "collide");
		std::list<Collision> collisions;
		dSpaceCollide(space, &collisions, &World::near_callback);
		contact_joints = 0;
		for(auto i=collisions.begin(); i!=collisions.end();)
		{
			if(process_collision(*i))
				++i;
			else
				i = collisions.erase(i);
		}
		for(Collision &c: collisions)
			if(!c.object1 || !c.object2 || c.object1->is_awake() || c.object2->is_awake())
				make_contact_joints(c);
	}

	{
		Kov::Debug::ProfilingScope scope(host.get_profiler(), "step");
		dWorldQuickStep(ode_world, secs);
	}
	dJointGroupEmpty(contact_group);

	if(quake>0)
		quake_phase += secs*60;

	sweep_dead();
	bonus_effects.remove_if([](const std::unique_ptr<ActiveBonus> &e){ return e->is_expired(); });

	sound_pool.tick();
}

void World::sweep_dead()
{
	// A deletion may leave other objects dead (a ball's link, the falling
	// bonus items when the last ball goes); they only get marked while the
	// sweep runs, so that nothing is deleted twice, and the sweep goes again
	// until none is left.
	struct Sweeping
	{
		bool &flag;
		explicit Sweeping(bool &f): flag(f) { flag = true; }
		~Sweeping() { flag = false; }
	} guard(sweeping);

	while(true)
	{
		std::list<Object *> dead_objects;
		for(Object *obj: objects)
			if(obj->is_dead())
				dead_objects.push_back(obj);
		if(dead_objects.empty())
			break;
		for(Object *obj: dead_objects)
			delete obj;
	}
}

void World::near_callback(void *data, dGeomID g1, dGeomID g2)
{
	static_cast<std::list<Collision> *>(data)->emplace_back(g1, g2);
}

bool World::process_collision(Collision &c)
{
	c.count = dCollide(c.geom1, c.geom2, 4, &c.contacts[0].geom, sizeof(dContact));
	if(!c.count)
		return false;

	dSurfaceParameters &surface = c.contacts[0].surface;
	surface = dSurfaceParameters();
	surface.mode = 0;
	surface.mu = 0;
	surface.bounce_vel = 0.03;

	c.object1 = static_cast<Object *>(dGeomGetData(c.geom1));
	c.object2 = static_cast<Object *>(dGeomGetData(c.geom2));

	if(c.object1 && c.object2)
		for(const std::unique_ptr<Collider> &collider: colliders)
		{
			int result = collider->collide(c.object1, c.object2, c.contacts[0]);
			if(result==Collider::DROP)
				return false;
			if(result>0)
				break;
		}

	if(host.get_world_settings().optimize_physics)
	{
		if(c.object1)
			c.object1->on_collision(c.object2);
		if(c.object2)
			c.object2->on_collision(c.object1);
	}
	return true;
}

void World::make_contact_joints(Collision &c)
{
	dBodyID b1 = dGeomGetBody(c.geom1);
	dBodyID b2 = dGeomGetBody(c.geom2);
	if(!b1 && !b2)
		return;
	for(int i=0; i<c.count; ++i)
	{
		if(i>0)
			c.contacts[i].surface = c.contacts[0].surface;
		dJointID joint = dJointCreateContact(ode_world, contact_group, &c.contacts[i]);
		dJointAttach(joint, b1, b2);
		++contact_joints;
	}
}

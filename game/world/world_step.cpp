#include "game/world/world.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <utility>
#include <vector>

#include "kov/core/profiling_scope.h"

#include "game/world/active_bonus.h"
#include "game/world/collider.h"
#include "game/world/world_host.h"

void World::tick(const Kov::Time::TimeDelta &step)
{
	double secs = step/Kov::Time::sec;
	quake_scale = std::sqrt(0.01/secs);

	// Bricks placed outside the play box, by the level or since the last
	// step, go before the collision space looks at them.
	if(mark_lost_bricks())
		sweep_dead();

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
		candidates.clear();
		brick_pairs.clear();
		pairs_passed_over = 0;
		brick_pair_count = 0;
		dSpaceCollide(space, this, &World::near_callback);
		brick_pair_start = (brick_pair_count>max_brick_pairs ? (brick_pair_start+max_brick_pairs)%brick_pair_count : 0);
		last_brick_pairs = brick_pair_count;
		contact_joints = 0;
		collisions.clear();
		/* A crowd gets fewer contacts a pair rather than none for some
		pairs; the bricks' pairs share what the pairs that come first leave. */
		auto per_pair = [](std::size_t joints, std::size_t pairs) {
			return int(pairs ? std::clamp<std::size_t>(joints/pairs, 1, 4) : 4);
		};
		int first = per_pair(max_contact_joints, candidates.size());
		std::size_t left = max_contact_joints-std::min<std::size_t>(candidates.size()*first, max_contact_joints);
		const struct
		{
			const std::vector<std::pair<dGeomID, dGeomID>> &pairs;
			int contacts;
		} lists[] = { { candidates, first }, { brick_pairs, per_pair(left, brick_pairs.size()) } };
		for(const auto &list: lists)
		{
			contacts_per_pair = list.contacts;
			for(const std::pair<dGeomID, dGeomID> &pair: list.pairs)
			{
				collisions.emplace_back(pair.first, pair.second);
				if(!process_collision(collisions.back()))
					collisions.pop_back();
			}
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
	mark_lost_bricks();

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
	World &world = *static_cast<World *>(data);
	const unsigned long brick = 0x10;
	if(dGeomGetCategoryBits(g1)!=brick || dGeomGetCategoryBits(g2)!=brick)
	{
		world.candidates.emplace_back(g1, g2);
		return;
	}

	/* Past the bound, the pairs looked at are a window that moves on by the
	bound from step to step, so that no pair is passed over for long. */
	unsigned k = world.brick_pair_count++;
	unsigned last = world.last_brick_pairs;
	bool in_window = (last<=max_brick_pairs || (k+last-world.brick_pair_start%last)%last<max_brick_pairs);
	if(in_window && world.brick_pairs.size()<max_brick_pairs)
		world.brick_pairs.emplace_back(g1, g2);
	else
		++world.pairs_passed_over;
}

bool World::process_collision(Collision &c)
{
	c.count = dCollide(c.geom1, c.geom2, contacts_per_pair, &c.contacts[0].geom, sizeof(dContact));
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
	for(int i=0; (i<c.count && contact_joints<max_contact_joints); ++i)
	{
		if(i>0)
			c.contacts[i].surface = c.contacts[0].surface;
		dJointID joint = dJointCreateContact(ode_world, contact_group, &c.contacts[i]);
		dJointAttach(joint, b1, b2);
		++contact_joints;
	}
}

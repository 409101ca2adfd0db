#include "game/world/world.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <utility>
#include <vector>

#include "kov/core/profiling_scope.h"

#include "game/world/active_bonus.h"
#include "game/world/collider.h"
#include "game/world/collision_category.h"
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
		search();
		choose_brick_pairs();
		contact_joints = 0;
		collisions.clear();
		// A brick pair asks for no more contacts than the joints would give
		// if the brick pairs had them all: a crowd's contacts cost only their
		// search.
		int brick_contacts =
		    int(std::clamp<std::size_t>(max_contact_joints / std::max<std::size_t>(brick_pairs.size(), 1), 1, 4));
		for(const Candidate &pair : candidates)
		{
			collisions.emplace_back(pair.geom1, pair.geom2, 4, pair.first);
			if(!process_collision(collisions.back()))
				collisions.pop_back();
		}
		for(const BrickPair &pair : brick_pairs)
		{
			collisions.emplace_back(pair.geom1, pair.geom2, brick_contacts, false);
			if(!process_collision(collisions.back()))
				collisions.pop_back();
		}
		unsigned first_joints = share_joints(true, max_contact_joints, first_joint_rota);
		share_joints(false, max_contact_joints - first_joints, joint_rota);
		// Made in the order the pairs came, as the solver has always had them.
		for(Collision &c: collisions)
			if(c.joints)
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
	unsigned long category1 = dGeomGetCategoryBits(g1), category2 = dGeomGetCategoryBits(g2);
	if(category1 == CollisionCategory::brick && category2 == CollisionCategory::brick)
		world.keep_brick_pair(g1, g2);
	else
	{
		bool first = (category1 | category2) & (CollisionCategory::ball | CollisionCategory::paddle);
		world.candidates.push_back(Candidate{g1, g2, first});
	}
}

void World::keep_brick_pair(dGeomID g1, dGeomID g2)
{
	BrickPair pair{PairRota::key_of(g1, g2), g1, g2, static_cast<std::uint32_t>(brick_pairs_found++)};
	// Up to the bound every pair is kept, in the order found; past it, those
	// nearest the turn's start, in a heap with the farthest on top.
	auto nearer = [this](const BrickPair &a, const BrickPair &b) {
		return brick_pair_rota.distance(a.key) < brick_pair_rota.distance(b.key);
	};
	if(brick_pairs.size() < max_brick_pairs)
	{
		brick_pairs.push_back(pair);
		return;
	}
	bool first_left_out = (brick_pairs_found == max_brick_pairs + 1);
	if(first_left_out)
		std::make_heap(brick_pairs.begin(), brick_pairs.end(), nearer);
	// The pair that goes: this one, or the farthest kept.
	if(nearer(pair, brick_pairs.front()))
	{
		std::pop_heap(brick_pairs.begin(), brick_pairs.end(), nearer);
		std::swap(brick_pairs.back(), pair);
		std::push_heap(brick_pairs.begin(), brick_pairs.end(), nearer);
	}
	if(first_left_out || brick_pair_rota.distance(pair.key) < brick_pair_rota.distance(nearest_left_out))
		nearest_left_out = pair.key;
}

void World::choose_brick_pairs()
{
	pairs_passed_over = brick_pairs_found - brick_pairs.size();
	if(!pairs_passed_over)
		return;
	brick_pair_rota.next_turn_at(nearest_left_out);
	// In the order the search reported them.
	std::sort(brick_pairs.begin(), brick_pairs.end(),
	          [](const BrickPair &a, const BrickPair &b) { return a.index < b.index; });
}

void World::search()
{
	candidates.clear();
	brick_pairs.clear();
	brick_pairs_found = 0;
	brick_pair_rota.start_turn();
	dSpaceCollide(space, this, &World::near_callback);
}

bool World::process_collision(Collision &c)
{
	c.count = dCollide(c.geom1, c.geom2, c.max_contacts, &c.contacts[0].geom, sizeof(dContact));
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

unsigned World::share_joints(bool first, unsigned budget, PairRota &rota)
{
	std::size_t pairs = 0, contacts = 0;
	for(Collision &c : collisions)
		if(c.first == first)
		{
			c.awake = (!c.object1 || !c.object2 || c.object1->is_awake() || c.object2->is_awake());
			pairs += c.awake;
			contacts += c.awake ? c.count : 0;
		}
	auto wants = [first](const Collision &c) { return c.first == first && c.awake; };

	bool crowded = pairs > budget;
	if(crowded)
	{
		rota_keys.clear();
		for(const Collision &c : collisions)
			if(wants(c))
				rota_keys.push_back(PairRota::key_of(c.geom1, c.geom2));
		rota.choose(rota_keys, budget);
	}

	// Past the budget, one joint each, and what is left over to further
	// contacts in the order the pairs came.
	std::size_t extra = (contacts > budget ? budget - std::min<std::size_t>(pairs, budget) : contacts);
	unsigned given = 0;
	for(Collision &c : collisions)
		if(wants(c) && (!crowded || rota.takes(PairRota::key_of(c.geom1, c.geom2))))
		{
			int more = int(std::min<std::size_t>(c.count - 1, extra));
			extra -= more;
			c.joints = 1 + more;
			given += c.joints;
		}
	return given;
}

void World::make_contact_joints(Collision &c)
{
	dBodyID b1 = dGeomGetBody(c.geom1);
	dBodyID b2 = dGeomGetBody(c.geom2);
	if(!b1 && !b2)
	{
		c.joints = 0;
		return;
	}
	for(int i = 0; i < c.joints; ++i)
	{
		if(i>0)
			c.contacts[i].surface = c.contacts[0].surface;
		dJointID joint = dJointCreateContact(ode_world, contact_group, &c.contacts[i]);
		dJointAttach(joint, b1, b2);
		++contact_joints;
	}
}

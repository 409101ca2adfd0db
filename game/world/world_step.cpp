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
		contact_joints = 0;
		collisions.clear();
		joint_pairs.clear();
		// A brick pair asks for no more contacts than the joints would give
		// if the brick pairs had them all: a crowd's contacts cost only their
		// search.
		int brick_contacts =
		    int(std::clamp<std::size_t>(max_contact_joints / std::max<std::size_t>(brick_pairs.size(), 1), 1, 4));
		for(const Candidate &pair : candidates)
			examine(pair.geom1, pair.geom2, 4, pair.group);
		for(const BrickPair &pair : brick_pairs)
			examine(pair.geom1, pair.geom2, brick_contacts, JointGroup::two_bricks);
		// Awake as the colliders of every pair left them.
		for(std::size_t i = 0; i < collisions.size(); ++i)
		{
			const Collision &c = collisions[i];
			joint_pairs[i].awake = (!c.object1 || !c.object2 || c.object1->is_awake() || c.object2->is_awake());
		}
		// A brick pair away from the examined ones keeps its wait for the
		// joints while the search goes round.
		joint_share.share(joint_pairs, max_contact_joints, brick_pair_sweep);
		// Made in the order the pairs came, as the solver has always had them.
		for(std::size_t i = 0; i < collisions.size(); ++i)
		{
			collisions[i].joints = joint_pairs[i].joints;
			if(collisions[i].joints)
				make_contact_joints(collisions[i]);
		}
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

// The collision search under way.
struct World::Search
{
	World &world;
	PairRota::Turn<BrickPair> brick_pairs;
};

void World::near_callback(void *data, dGeomID g1, dGeomID g2)
{
	Search &search = *static_cast<Search *>(data);
	unsigned long category1 = dGeomGetCategoryBits(g1), category2 = dGeomGetCategoryBits(g2);
	if(category1 == CollisionCategory::brick && category2 == CollisionCategory::brick)
	{
		// A brick is one geom: no two brick pairs share a key.
		BrickPair pair;
		pair.entry.place.key = PairRota::key_of(g1, g2);
		pair.entry.index = static_cast<std::uint32_t>(search.brick_pairs.get_offered());
		pair.geom1 = g1;
		pair.geom2 = g2;
		search.brick_pairs.offer(pair);
	}
	else
	{
		bool first = (category1 | category2) & (CollisionCategory::ball | CollisionCategory::paddle);
		search.world.candidates.push_back(
		    Candidate{g1, g2, first ? JointGroup::ball_or_paddle : JointGroup::floor_wall_or_item});
	}
}

void World::search()
{
	candidates.clear();
	// Past the bound the brick pairs take turns in rounds, kept in the order
	// found.
	Search search{*this, {brick_pair_rota, brick_pairs, max_brick_pairs, false}};
	dSpaceCollide(space, &search, &World::near_callback);
	pairs_passed_over = search.brick_pairs.finish();
	std::size_t found = search.brick_pairs.get_offered();
	brick_pair_sweep = static_cast<std::uint32_t>(std::max<std::size_t>((found + max_brick_pairs - 1) / max_brick_pairs, 1));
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

void World::examine(dGeomID g1, dGeomID g2, int max_contacts, JointGroup group)
{
	collisions.emplace_back(g1, g2, max_contacts);
	Collision &c = collisions.back();
	if(!process_collision(c))
	{
		collisions.pop_back();
		return;
	}
	JointShare::Pair p;
	p.group = group;
	p.contacts = c.count;
	p.key = PairRota::key_of(c.object1, c.object2);
	joint_pairs.push_back(p);
}

std::vector<World::PairOutcome> World::get_pair_outcomes() const
{
	std::vector<PairOutcome> outcomes;
	outcomes.reserve(collisions.size());
	for(std::size_t i = 0; i < collisions.size(); ++i)
	{
		const JointShare::Pair &p = joint_pairs[i];
		outcomes.push_back(PairOutcome{p.key, p.group, p.awake, collisions[i].joints});
	}
	return outcomes;
}

std::vector<PairRota::Key> World::get_examined_brick_pairs() const
{
	std::vector<PairRota::Key> keys;
	keys.reserve(brick_pairs.size());
	for(const BrickPair &pair : brick_pairs)
		keys.push_back(pair.entry.place.key);
	return keys;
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

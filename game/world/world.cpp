#include "game/world/world.h"

#include <algorithm>
#include <cmath>

#include "kov/datafile/collection.h"
#include "kov/gl/extension.h"
#include "kov/strings/format.h"
#include <typeinfo>

#include "game/world/active_bonus.h"
#include "game/world/award.h"
#include "game/world/background.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/bonus_actions.h"
#include "game/world/bonus_type.h"
#include "game/world/bonus.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/collider.h"
#include "game/world/collision_category.h"
#include "game/world/glow.h"
#include "game/world/paddle.h"
#include "game/world/reflection.h"
#include "game/world/shadow_map.h"
#include "game/world/wall.h"
#include "game/world/world_host.h"

namespace {

// The physics engine is set up once for the whole process.
void init_ode()
{
	struct OdeLibrary
	{
		// The allocator settings its collision search wants are the
		// program's to make (game/main/allocator_tuning.cpp).
		OdeLibrary() { dInitODE2(0); }
		~OdeLibrary() { dCloseODE(); }
	};
	static OdeLibrary library;
}

dWorldID create_ode_world()
{
	init_ode();
	// Every World starts the engine's own generator afresh, so that a World
	// plays the same from the same seed.
	dRandSetSeed(0);
	return dWorldCreate();
}

const float play_tilt = 0.5235988f;

} // namespace

World::World(WorldHost &h, float w, float ht):
	host(h),
	width(w),
	height(ht),
	gravity(8.0f),
	background(nullptr),
	ode_world(create_ode_world()),
	space(dHashSpaceCreate(nullptr)),
	contact_group(dJointGroupCreate(0)),
	active_balls(0),
	bricks_left(0),
	debris_count(0),
	new_ball_request(false),
	paddle(nullptr),
	fill_bonus(nullptr),
	ball_magnet(0),
	unlimited_balls(false),
	gravity_factor(1.0f),
	friction_factor(1.0f),
	quake(0),
	quake_phase(0),
	quake_scale(0),
	most_balls(1),
	bonuses_released(0),
	bonuses_collected(0),
	camera(w, ht, play_tilt, h.get_aspect()),
	contact_joints(0),
	creations(0),
	pairs_passed_over(0),
	brick_pair_sweep(1),
	destroying(false),
	sweeping(false)
{
	dHashSpaceSetLevels(space, -4, 2);
	apply_gravity();
	dSpaceSetCleanup(space, 1);

	for(int side=Wall::FLOOR; side<=Wall::FAR; ++side)
		new Wall(*this, side);

	// Keeps bricks, debris included, out of the paddle's zone.
	dGeomID barrier = dCreatePlane(space, 0, 1, 0, 2);
	dGeomSetCategoryBits(barrier, CollisionCategory::barrier);
	dGeomSetCollideBits(barrier, CollisionCategory::barrier_meets);

	add_colliders();

	Vector3 light_dir(0, -0.3, 1);
	normalize(light_dir);
	for(Kov::GL::FixedLight &l: lights)
		l.set_position(light_dir.x, light_dir.y, light_dir.z, 0);
	lights[0].set_diffuse(0.6f, 0.6f, 0.6f, 1);
	lights[1].set_diffuse(0.2f, 0.2f, 0.2f, 1);
	lights[1].set_specular(0, 0, 0, 1);
	lights[2].set_diffuse(0.8f, 0.8f, 0.8f, 1);

	const WorldSettings &settings = host.get_world_settings();
	if(settings.shadows)
		shadow_map.reset(new ShadowMap(host, 1U<<settings.shadow_quality, light_dir, std::max(width, height), -10.0f, 5.0f-height*light_dir.y));

	const Kov::DataFile::Collection &res = host.get_resources();
	if(res.contains("Immortal"))
		awards["Immortal"] = res.get<Award>("Immortal")->get_points(1);

	if(settings.glow && settings.use_shaders)
		if(const Kov::GL::Program *glow_program = Glow::find_program(host))
			glow.reset(new Glow(host, *glow_program));
}

World::~World()
{
	// The rules must not run while the World takes itself apart.
	destroying = true;
	balls.clear();
	while(!objects.empty())
		delete *objects.begin();
	// Their actions are not ended: the World they would change is going.
	bonus_effects.clear();

	dJointGroupDestroy(contact_group);
	dSpaceDestroy(space);
	dWorldDestroy(ode_world);
}

void World::add_object(Object *obj)
{
	objects.insert(obj);
}

void World::remove_object(Object *obj)
{
	objects.erase(obj);
	// The paddle lives as long as the World, except while the World goes.
	if(paddle && obj==static_cast<Object *>(paddle))
		paddle = nullptr;
}

void World::apply_gravity()
{
	// A pull that no longer presses into the floor lifts the bricks off it
	// for good; whatever the level, the difficulty or a bonus asks, the pull
	// stays at least that of a level without gravity.
	float pull = 2 * get_pull_gravity() + 1;
	if(!(pull>least_pull))
		pull = least_pull;
	dWorldSetGravity(ode_world, 0, 0, -pull);
}

float World::get_pull_gravity() const
{
	// In double: a factor of any float times the gravity overflows a float.
	return static_cast<float>(
	    std::clamp(double(gravity) * gravity_factor, double(-max_pull_gravity), double(max_pull_gravity)));
}

void World::set_gravity(float level_gravity)
{
	gravity = (host.get_world_settings().difficulty+2)*level_gravity/3;
	apply_gravity();
}

void World::set_gravity_factor(float f)
{
	gravity_factor = f;
	apply_gravity();
	wake_all();
}

void World::set_friction(float f)
{
	friction_factor = f;
	wake_all();
}

void World::set_quake(float q)
{
	quake = q;
	quake_phase = 0;
}

void World::set_background(const Background &b)
{
	background = &b;
	if(b.get_reflect()>0 && !reflection && host.get_world_settings().reflection)
	{
		try
		{
			reflection.reset(new Reflection(host));
		}
		catch(const Kov::GL::UnsupportedExtension &)
		{
			// The World goes on without a reflection.
		}
	}
}

void World::wake_all()
{
	for(Object *obj: objects)
		if(DynamicObject *dyn = dynamic_cast<DynamicObject *>(obj))
			dyn->wake();
}

void World::add_ball(Ball *ball)
{
	objects.insert(ball);
	balls.insert(ball);
	ball->signal_state_changed.connect(sigc::mem_fun(this, &World::ball_state_changed));
	most_balls = std::max<unsigned>(most_balls, balls.size());
}

void World::remove_ball(Ball *ball)
{
	objects.erase(ball);
	if(paddle)
		paddle->forget_ball(ball);
	bool in_set = balls.erase(ball);
	if(ball->get_state()!=Ball::INACTIVE)
		--active_balls;
	// A ball already taken out of the set is going on purpose: the new-ball
	// step or the World's end.
	if(!in_set || destroying)
		return;

	if(!balls.empty())
	{
		if(!active_balls)
			new_ball_request = true;
		return;
	}

	if(!unlimited_balls)
	{
		clear_bonus_effects();
		awards.erase("Immortal");
	}
	if(unlimited_balls || signal_ball_lost.emit())
		attach_ball(new Ball(*this, *host.get_resources().get<BallType>("normal ball")));
}

void World::add_paddle(Paddle *p)
{
	objects.insert(p);
	paddle = p;
}

void World::add_brick(Brick *brick)
{
	objects.insert(brick);
	debris_count += brick->is_debris();
	if(!brick->get_type().get_indestructible())
		++bricks_left;
}

void World::remove_brick(Brick *brick)
{
	objects.erase(brick);
	debris_count -= brick->is_debris();
	if(destroying || brick->get_type().get_indestructible() || !bricks_left)
		return;
	if(--bricks_left)
		return;

	const Kov::DataFile::Collection &res = host.get_resources();
	if(bonuses_released && res.contains("Collector"))
	{
		unsigned percent = bonuses_collected*100/bonuses_released;
		if(unsigned points = res.get<Award>("Collector")->get_points(percent))
			awards[(Kov::FormatString("Collector (%d%%)") % percent).str()] = points;
	}
	if(most_balls>1 && res.contains("Juggler"))
	{
		if(unsigned points = res.get<Award>("Juggler")->get_points(most_balls))
			awards[(Kov::FormatString("Juggler (%d)") % most_balls).str()] = points;
	}
	signal_level_cleared.emit();
}

bool World::in_play_box(const Vector3 &p) const
{
	// Written so that a position that is not a number counts as outside.
	return p.x>=-width/2-box_margin && p.x<=width/2+box_margin
		&& p.y>=-box_margin && p.y<=height+box_margin
		&& p.z>=-box_below && p.z<=box_above;
}

bool World::mark_lost_bricks()
{
	bool any = false;
	for(Object *obj: objects)
		if(Brick *brick = kind_cast<Brick>(obj))
			if(!brick->is_dead() && !in_play_box(brick->get_position()))
			{
				// Lost, not broken: no score, no bonus, no debris; its removal
				// still counts it off, so that the level can be cleared.
				brick->set_dead();
				any = true;
			}
	return any;
}

void World::add_bonus(Bonus *bonus)
{
	objects.insert(bonus);
	bonuses.insert(bonus);
	++bonuses_released;
}

void World::remove_bonus(Bonus *bonus)
{
	objects.erase(bonus);
	bonuses.erase(bonus);
}

void World::attach_ball(Ball *ball)
{
	if(paddle)
		paddle->attach_ball(ball);
}

void World::ball_state_changed(bool inactive)
{
	if(inactive)
	{
		if(--active_balls==0)
			new_ball_request = true;
	}
	else
		++active_balls;
}

void World::give_new_ball()
{
	if(!unlimited_balls)
	{
		// Taken out of the set first, so that their removal runs no rule.
		BallSet stuck;
		stuck.swap(balls);
		for(Ball *b: stuck)
			delete b;
		active_balls = 0;
	}
	else if(balls.size() >= max_balls)
	{
		/* The stuck balls stay, but at the bound the oldest makes room: the
		player still gets a ball, and the one just given on the paddle is
		never the one taken. */
		Ball *oldest = *balls.begin();
		balls.erase(balls.begin());
		delete oldest;
	}
	attach_ball(new Ball(*this, *host.get_resources().get<BallType>("normal ball")));
	new_ball_request = false;
}

void World::add_bonus_effect(const BonusType &type, const BonusAction &action)
{
	for(auto i=bonus_effects.begin(); i!=bonus_effects.end();)
	{
		const BonusAction &running = (*i)->get_action();
		if(&running==&action)
		{
			(*i)->extend(type.get_duration());
			return;
		}
		// The new action's start has already overwritten what this one set.
		if(typeid(running)==typeid(action))
			i = bonus_effects.erase(i);
		else
			++i;
	}
	bonus_effects.push_back(std::make_unique<ActiveBonus>(*this, type, action));
}

void World::clear_bonus_effects()
{
	// While the dead sweep runs the items are only marked, and the sweep
	// deletes them: one of them may already wait in its list.
	if(sweeping)
	{
		for(Bonus *b: bonuses)
			b->set_dead();
	}
	else
	{
		while(!bonuses.empty())
			delete *bonuses.begin();
	}

	// An effect whose time ran out in this step has been ended already.
	BonusEffectList effects;
	effects.swap(bonus_effects);
	for(const std::unique_ptr<ActiveBonus> &e: effects)
		if(!e->is_expired())
			e->get_action().end(*this);
}

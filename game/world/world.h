// The simulation of one level while it is played: the physics world and its
// collision space, every game object, the typed contact handlers and the
// game's rules for balls, bricks, bonus items and awards, reported to the
// play state through signals.
#ifndef GAME_WORLD_WORLD_H_
#define GAME_WORLD_WORLD_H_

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <ode/ode.h>
#include <sigc++/signal.h>

#include "kov/al/source_pool.h"
#include "kov/core/time_delta.h"
#include "kov/gl/fixed_light.h"
#include "kov/gl/scene.h"

#include "game/world/camera.h"
#include "game/world/joint_share.h"
#include "game/world/object.h"
#include "game/world/pair_rota.h"

class ActiveBonus;
class Background;
class Ball;
class Bonus;
class BonusAction;
class BonusType;
class Brick;
class Collider;
class Glow;
class Paddle;
class Reflection;
class ShadowMap;
class Wall;
class WorldHost;

class World
{
public:
	// The least pull into the floor, that of a level without gravity.
	static constexpr float least_pull = 1.0f;
	/* The gravity times the bonus factor that the bodies feel is held
	within this either way: above the most a level's gravity (at most 1000)
	becomes at the hardest difficulty, 1667, below what flings the bricks
	out of the field. */
	static constexpr float max_pull_gravity = 2000.0f;
	/* The most a brick's bounce and boost speed a ball up to, in units a
	second: a field's length in a tenth of a second.  Sped up bounce after
	bounce without a limit, a ball soon leaves any field. */
	static constexpr float max_rebound_speed = 100.0f;
	/* A brick whose centre leaves the box reaching box_margin beyond the
	field's sides, far wall and open end, box_below under the floor and
	box_above over it is lost.  Far beyond that the physics flings it ever
	faster, until its collision grid overflows and the process aborts. */
	static constexpr float box_margin = 5.0f;
	static constexpr float box_below = 2.0f;
	static constexpr float box_above = 20.0f;
	/* The most balls in the ball set at once: more than any level of the pack
	can reach, few enough that a step and a frame with all of them stay
	quick.  A bonus that would add one past it adds none. */
	static constexpr unsigned max_balls = 128;
	/* The most debris bricks alive at once, from all explosions together:
	far more than the pack's levels ever throw up (a few dozen), few enough
	that the step in which they burst out stays quick and the software
	renderer draws them all, with every effect, in well under a second.  A
	brick breaking at the bound throws fewer pieces, or none. */
	static constexpr unsigned max_debris = 1024;

	typedef std::set<Object *, CreationOrder> ObjectSet;
	typedef std::set<Ball *, CreationOrder> BallSet;
	typedef std::set<Bonus *, CreationOrder> BonusSet;
	typedef std::map<std::string, unsigned> AwardMap;
	typedef std::list<std::unique_ptr<ActiveBonus>> BonusEffectList;

	// Points to add.
	sigc::signal<void, unsigned> signal_score;
	// The last ball is lost; the last slot's answer true lets the player go
	// on with a new ball.  No slot answers false.
	sigc::signal<bool> signal_ball_lost;
	sigc::signal<void> signal_level_cleared;
	sigc::signal<void> signal_extra_life;

	// What the last step did with one touching pair.  Named by its key: the
	// step's sweep may have deleted its objects since.
	struct PairOutcome
	{
		PairRota::Key key;
		JointGroup group;
		// Either object was awake when the joints were shared out.
		bool awake;
		// The contacts that got a joint.
		int joints;
	};

private:
	// One touching pair of the current step.
	struct Collision
	{
		dGeomID geom1;
		dGeomID geom2;
		Object *object1 = nullptr;
		Object *object2 = nullptr;
		dContact contacts[4];
		int count = 0;
		// The most contacts the step's budget lets the pair make.
		int max_contacts = 4;
		// How many of its contacts get a joint.
		int joints = 0;

		Collision(dGeomID g1, dGeomID g2, int most) : geom1(g1), geom2(g2), max_contacts(most) {}
	};

	// A pair of two bricks the collision search reported; its entry's index
	// is its place in the order found.
	struct BrickPair
	{
		PairRota::Entry entry;
		dGeomID geom1;
		dGeomID geom2;
	};

	// A pair the collision search reported that is not of two bricks.
	struct Candidate
	{
		dGeomID geom1;
		dGeomID geom2;
		JointGroup group;
	};

	struct Search;

	WorldHost &host;
	float width;
	float height;
	float gravity;
	const Background *background;
	dWorldID ode_world;
	dSpaceID space;
	dJointGroupID contact_group;
	Kov::GL::Scene scene;
	std::vector<std::unique_ptr<Collider>> colliders;
	ObjectSet objects;
	BallSet balls;
	BonusSet bonuses;
	int active_balls;
	unsigned bricks_left;
	unsigned debris_count;
	bool new_ball_request;
	Paddle *paddle;
	BonusEffectList bonus_effects;
	Kov::GL::FixedLight lights[3];
	const BonusType *fill_bonus;
	float ball_magnet;
	bool unlimited_balls;
	float gravity_factor;
	float friction_factor;
	float quake;
	float quake_phase;
	float quake_scale;
	AwardMap awards;
	unsigned most_balls;
	unsigned bonuses_released;
	unsigned bonuses_collected;
	Camera camera;
	// The visual effects, each null when off or unavailable.
	std::unique_ptr<Glow> glow;
	std::unique_ptr<ShadowMap> shadow_map;
	std::unique_ptr<Reflection> reflection;
	Kov::AL::SourcePool sound_pool;
	unsigned contact_joints;
	std::uint64_t creations;
	/* The step's candidate pairs and the pairs kept, held from step to step:
	a field of resting bricks gives a few pairs per brick in every step, and
	a fresh record for each of them cost more than all the rest of the
	step. */
	std::vector<Candidate> candidates;
	// The pairs of two bricks, kept apart: their number has no bound but
	// the level's shape.  After the search, those the step examines.
	std::vector<BrickPair> brick_pairs;
	unsigned pairs_passed_over;
	// The steps the search needs to examine every brick pair it found, at
	// least one.
	std::uint32_t brick_pair_sweep;
	// Where the step's bounded work goes round: brick pairs to examine, and
	// pairs to give a joint.
	PairRota brick_pair_rota;
	JointShare joint_share;
	// The kept pairs, and beside each its record for the joints' share.
	std::vector<Collision> collisions;
	std::vector<JointShare::Pair> joint_pairs;
	// Set while the World deletes its objects, so that no rule runs.
	bool destroying;
	// Set while the dead sweep deletes objects.
	bool sweeping;

public:
	/* Bounds on the work of one step, whatever the level: the most pairs of
	two bricks examined, and the most contact joints made (four for each of
	the 4,096 bricks a full level holds, lying on the floor).  Past the bounds,
	the pairs examined and the pairs given a joint take turns:
	- The collision search goes round the brick pairs it finds in rounds
	  (pair_rota.h): where the same pairs are found step after step, every
	  one is examined once in each ceil(pairs found / max_brick_pairs) steps,
	  in the same block of pairs each time.
	- The joints go to three groups in turn (joint_share.h): pairs with a ball
	  or the paddle; those with the floor, a wall or a bonus item, whose
	  joints hold one body and cost the solver little, within what the first
	  left less a share kept for the brick pairs; the pairs of two bricks.
	  Where the same pairs are there, an awake pair examined in a step goes
	  without a joint at most ceil(n / L) - 1 of the steps in a row in which
	  it is examined, n the awake examined pairs of its group (for brick
	  pairs, of its block) and L the fewest joints left to the group in those
	  steps.  The joints made never pass max_contact_joints.
	Bricks crowding each other may sink into each other until the crowd thins
	out. */
	static constexpr unsigned max_brick_pairs = 16384;
	static constexpr unsigned max_contact_joints = 16384;

	World(WorldHost &, float width, float height);
	~World();
	World(const World &) = delete;
	World &operator=(const World &) = delete;

	// Registration, by the objects' constructors and destructors.
	void add_object(Object *);
	void remove_object(Object *);
	void add_ball(Ball *);
	void remove_ball(Ball *);
	void add_paddle(Paddle *);
	void add_brick(Brick *);
	void remove_brick(Brick *);
	void add_bonus(Bonus *);
	void remove_bonus(Bonus *);
	std::uint64_t next_creation() { return creations++; }

	// Holds the ball in front of the paddle until a flip; without a paddle
	// nothing happens.
	void attach_ball(Ball *);
	void set_background(const Background &);
	void set_gravity(float level_gravity);
	void set_gravity_factor(float);
	void set_friction(float);
	void set_quake(float);
	void set_ball_magnet(double m) { ball_magnet = m; }
	void set_unlimited_balls(bool u) { unlimited_balls = u; }
	void wake_all();
	bool in_play_box(const Vector3 &) const;
	void set_fill_bonus(const BonusType *f) { fill_bonus = f; }
	// A lasting action of a collected bonus: the same action again extends
	// its effect; another action of the same class takes the place of the
	// running one, without ending it.
	void add_bonus_effect(const BonusType &, const BonusAction &);
	// Deletes the falling bonus items and ends every running effect.
	void clear_bonus_effects();
	void ball_state_changed(bool inactive);

	// One fixed step.
	void tick(const Kov::Time::TimeDelta &);
	// One frame, after the application cleared the buffers.
	void render() const;

	WorldHost &get_host() const { return host; }
	dWorldID get_ode_world() const { return ode_world; }
	dSpaceID get_space() const { return space; }
	Kov::GL::Scene &get_scene() { return scene; }
	Kov::AL::SourcePool &get_sound_pool() { return sound_pool; }
	const Camera &get_camera() const { return camera; }
	Camera &get_camera() { return camera; }
	Paddle *get_paddle() const { return paddle; }
	const ObjectSet &get_objects() const { return objects; }
	const BallSet &get_balls() const { return balls; }
	const BonusSet &get_bonuses() const { return bonuses; }
	const AwardMap &get_awards() const { return awards; }
	unsigned get_contact_joints() const { return contact_joints; }
	unsigned get_contact_count() const { return contact_joints; }
	// Brick pairs the last step passed over, past max_brick_pairs.
	unsigned get_pairs_passed_over() const { return pairs_passed_over; }
	// The keys of the pairs of two bricks the last step examined.
	std::vector<PairRota::Key> get_examined_brick_pairs() const;
	// The touching pairs the last step kept, with the joints each got.
	std::vector<PairOutcome> get_pair_outcomes() const;
	// In the order a touching pair is offered to them.
	const std::vector<std::unique_ptr<Collider>> &get_colliders() const { return colliders; }
	unsigned get_object_count() const { return objects.size(); }
	const BonusEffectList &get_bonus_effects() const { return bonus_effects; }
	const BonusType *get_fill_bonus() const { return fill_bonus; }
	float get_width() const { return width; }
	float get_height() const { return height; }
	float get_gravity() const { return gravity; }
	float get_gravity_factor() const { return gravity_factor; }
	// Gravity times gravity factor, held within max_pull_gravity.
	float get_pull_gravity() const;
	float get_friction_factor() const { return friction_factor; }
	float get_ball_magnet() const { return ball_magnet; }
	bool get_unlimited_balls() const { return unlimited_balls; }
	float get_quake() const { return quake; }
	float get_quake_phase() const { return quake_phase; }
	float get_quake_scale() const { return quake_scale; }
	const Background *get_background() const { return background; }
	const Kov::GL::FixedLight &get_light(unsigned i) const { return lights[i]; }
	Glow *get_glow() const { return glow.get(); }
	ShadowMap *get_shadow_map() const { return shadow_map.get(); }
	Reflection *get_reflection() const { return reflection.get(); }
	int get_active_balls() const { return active_balls; }
	bool get_new_ball_request() const { return new_ball_request; }
	unsigned get_most_balls() const { return most_balls; }
	unsigned get_bricks_left() const { return bricks_left; }
	// Debris bricks alive, at most max_debris.
	unsigned get_debris_count() const { return debris_count; }
	unsigned get_bonuses_released() const { return bonuses_released; }
	unsigned get_bonuses_collected() const { return bonuses_collected; }

	// The contact handlers; each sets the surface of contact 0 and answers
	// whether the pair keeps its contact.
	bool collide_ball_brick(Ball *, Brick *, dContact &);
	bool collide_ball_bonus(Ball *, Bonus *, dContact &);
	bool collide_ball_ball(Ball *, Ball *, dContact &);
	bool collide_paddle_bonus(Paddle *, Bonus *, dContact &);
	bool collide_paddle_object(Paddle *, Object *, dContact &);
	bool collide_brick_brick(Brick *, Brick *, dContact &);
	bool collide_brick_bonus(Brick *, Bonus *, dContact &);
	bool collide_wall_object(Wall *, Object *, dContact &);

private:
	void add_colliders();
	void apply_gravity();
	void give_new_ball();
	void sweep_dead();
	// Marks every brick outside the play box dead; true when there was one.
	bool mark_lost_bricks();
	// Fills the candidates and the brick pairs the step examines from the
	// collision search.
	void search();
	bool process_collision(Collision &);
	// Keeps the pair when process_collision does.
	void examine(dGeomID, dGeomID, int max_contacts, JointGroup);
	void make_contact_joints(Collision &);
	static void near_callback(void *, dGeomID, dGeomID);
	template<typename A, typename B>
	void add_collider(bool (World::*)(A *, B *, dContact &));
};

#endif

// One brick of a level in play: a rigid box that balls knock about and wear
// down, that scores when it breaks, releases the bonus it carries and may
// burst into debris bricks that vanish after a while.
#ifndef GAME_WORLD_BRICK_H_
#define GAME_WORLD_BRICK_H_

#include <memory>

#include "kov/gl/material.h"
#include "kov/gl/object_instance.h"
#include "kov/gl/program_data.h"

#include "game/world/brick_color.h"
#include "game/world/object.h"

class BonusType;
class BrickType;

class Brick: public DynamicObject, public Kov::GL::ObjectInstance
{
public:
	static constexpr OwnKind<Brick> kind{BRICK};

	// A brick of the level, or a piece thrown out by a breaking brick.
	enum Origin
	{
		PLACED,
		DEBRIS
	};

private:
	const BrickType &type;
	Origin origin;
	unsigned durability;
	Kov::GL::Material material;
	const BonusType *bonus;
	std::unique_ptr<Kov::GL::ProgramData> shader_data;
	// Counts down to the brick's end; 0 is none.
	Kov::Time::TimeDelta timeout;

public:
	Brick(World &, const BrickType &, Origin = PLACED);
	~Brick() override;

	void tick(const Kov::Time::TimeDelta &) override;
	// A ball of the power hit the brick with the speed along the contact
	// normal.
	void hit(unsigned power, float speed);

	void set_color(const BrickColor &);
	void set_color(const Color &);
	void set_bonus(const BonusType *b) { bonus = b; }
	void set_timeout(const Kov::Time::TimeDelta &t) { timeout = t; }

	const BrickType &get_type() const { return type; }
	bool is_debris() const { return origin == DEBRIS; }
	unsigned get_durability() const { return durability; }
	const BonusType *get_bonus() const { return bonus; }
	const Kov::GL::Material &get_material() const { return material; }
	const Kov::GL::ProgramData *get_shader_data() const { return shader_data.get(); }
	const Kov::Time::TimeDelta &get_timeout() const { return timeout; }

	/* Drawn before the rest of the scene: the bricks are opaque and hide much
	of the floor, whose fragments behind them the depth test then rejects
	before the floor's shader runs. */
	int get_order() const override { return -1; }
	void setup_render(const Kov::GL::ObjectPass &) const override;
	void finish_render(const Kov::GL::ObjectPass &) const override;
	unsigned get_level_of_detail() const override;

private:
	// Its own bonus, or the World's fill bonus for a type that carries
	// bonuses, falls from where the brick was.
	void release_bonus(const Vector3 &);
	void explode();
};

#endif

// One lasting bonus effect while it runs: an action of a bonus type and the
// time it has left.  It ends its action itself when the time runs out.
#ifndef GAME_WORLD_ACTIVE_BONUS_H_
#define GAME_WORLD_ACTIVE_BONUS_H_

#include "kov/core/time_delta.h"

class BonusAction;
class BonusType;
class World;

class ActiveBonus
{
private:
	World &world;
	const BonusType &type;
	const BonusAction &action;
	Kov::Time::TimeDelta time_left;
	// What the indicator's dial shows: it winds up quickly after a start or
	// an extension, then follows the time left.
	Kov::Time::TimeDelta dial_time;
	// Degrees the indicator's model has turned.
	float spin;
	// The indicator's offset from its place, in units of 3; 1 is out of sight.
	float slide;

public:
	ActiveBonus(World &, const BonusType &, const BonusAction &);
	ActiveBonus(const ActiveBonus &) = delete;
	ActiveBonus &operator=(const ActiveBonus &) = delete;

	void extend(const Kov::Time::TimeDelta &t) { time_left += t; }
	bool is_expired() const { return time_left<=Kov::Time::zero; }
	// Ends the action in the step in which the time runs out, and only then.
	void tick(const Kov::Time::TimeDelta &);

	const BonusType &get_type() const { return type; }
	const BonusAction &get_action() const { return action; }
	const Kov::Time::TimeDelta &get_time_left() const { return time_left; }
	const Kov::Time::TimeDelta &get_dial_time() const { return dial_time; }
	float get_spin() const { return spin; }
	float get_slide() const { return slide; }

	// The bonus model turning beside a dial of the time left, in the current
	// transformation; the caller places the indicators 1.5 units apart.
	void render_indicator() const;
};

#endif

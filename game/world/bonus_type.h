// A kind of bonus: the model of the falling item, its collect sound, its
// weight in the random choice of bonuses and the actions it starts when it
// is collected, at once or for its duration.
#ifndef GAME_WORLD_BONUS_TYPE_H_
#define GAME_WORLD_BONUS_TYPE_H_

#include <memory>
#include <string>
#include <vector>

#include "kov/core/time_delta.h"
#include "kov/gl/object.h"

namespace Kov {
namespace AL { class Buffer; }
} // namespace Kov

class BonusAction;
class DynamicObject;
class World;

class BonusType: public Kov::GL::Object
{
public:
	class Loader;
	typedef std::vector<std::unique_ptr<BonusAction>> ActionList;

private:
	ActionList actions;
	Kov::Time::TimeDelta duration;
	float probability;
	const Kov::AL::Buffer *collect_sound;

public:
	BonusType();
	~BonusType();

	// Starts every action in order for the collected item; lasting ones
	// become running effects of the World when the type has a duration.
	void apply(World &, DynamicObject &) const;

	const ActionList &get_actions() const { return actions; }
	const Kov::Time::TimeDelta &get_duration() const { return duration; }
	float get_probability() const { return probability; }
	const Kov::AL::Buffer *get_collect_sound() const { return collect_sound; }
};

// Refused as "Invalid value": a "duration" below 0 or above a million
// seconds, a "friction" factor below 0 or above 1000, and a "quake" or
// "ball_magnet" beyond 100 or 10 either way.  A "gravity" factor may be any
// number: the World holds the pull it gives.
class BonusType::Loader: public Kov::GL::Object::Loader
{
private:
	BonusType &btype;

public:
	Loader(BonusType &, Kov::DataFile::Collection &);
	BonusType &get_object() const { return btype; }

private:
	void ball_magnet(float);
	void duration(float);
	void extra_life();
	void fill_bonus(const std::string &);
	void friction(float);
	void gravity(float);
	void new_ball(const std::string &);
	void quake(float);
	void score(unsigned);
	void text(const std::string &);
	void unlimited_balls();
};

#endif

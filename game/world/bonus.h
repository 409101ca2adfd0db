// A bonus item falling from a broken brick toward the paddle: collected by
// the paddle or a ball that collects bonuses, lost past the open end.
#ifndef GAME_WORLD_BONUS_H_
#define GAME_WORLD_BONUS_H_

#include "kov/gl/object_instance.h"

#include "game/world/object.h"

class BonusType;

class Bonus: public DynamicObject, public Kov::GL::ObjectInstance
{
public:
	static constexpr OwnKind<Bonus> kind{BONUS};

private:
	const BonusType &type;

public:
	Bonus(World &, const BonusType &);
	~Bonus() override;

	void tick(const Kov::Time::TimeDelta &) override;
	// Plays the collect sound and applies the type; the item goes after the
	// step.  Callers skip items that are already dead.
	void collect();

	const BonusType &get_type() const { return type; }

	void setup_render(const Kov::GL::ObjectPass &) const override;
	void finish_render(const Kov::GL::ObjectPass &) const override;
};

#endif

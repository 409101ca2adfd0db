#include "game/world/bonus_type.h"

#include "game/world/ball_type.h"
#include "game/world/bonus_actions.h"
#include "game/world/checked.h"
#include "game/world/seconds.h"
#include "game/world/world.h"
#include "kov/al/buffer.h"
#include "kov/core/exception.h"
#include "kov/datafile/collection.h"

#include <cmath>
#include <memory>

namespace
{

// Each bound is far beyond what any pack asks (quake 6, magnet 0.6,
// friction 0.2 to 2, 12 seconds) yet keeps every body the effect pushes
// within what the physics can step.
const float max_friction = 1000.0f;
const float max_quake = 100.0f;
const float max_ball_magnet = 10.0f;
// Collected again, a running effect adds the duration to what it has left:
// at a million seconds a time span holds nine million of them.
const float max_duration = 1e6f;

} // namespace

BonusType::BonusType():
	probability(1.0f),
	collect_sound(nullptr)
{ }

BonusType::~BonusType() = default;

void BonusType::apply(World &world, DynamicObject &item) const
{
	for(const std::unique_ptr<BonusAction> &a: actions)
		if(a->start(world, item) && duration)
			world.add_bonus_effect(*this, *a);
}


BonusType::Loader::Loader(BonusType &t, Kov::DataFile::Collection &c):
	Kov::GL::Object::Loader(t, c),
	btype(t)
{
	add("ball_magnet", &Loader::ball_magnet);
	add("collect_sound", &BonusType::collect_sound);
	add("duration", &Loader::duration);
	add("extra_life", &Loader::extra_life);
	add("fill_bonus", &Loader::fill_bonus);
	add("friction", &Loader::friction);
	add("gravity", &Loader::gravity);
	add("new_ball", &Loader::new_ball);
	add("probability", &BonusType::probability);
	add("quake", &Loader::quake);
	add("score", &Loader::score);
	add("text", &Loader::text);
	add("unlimited_balls", &Loader::unlimited_balls);
}

void BonusType::Loader::ball_magnet(float s)
{
	btype.actions.push_back(std::make_unique<BallMagnetAction>(checked(s, -max_ball_magnet, max_ball_magnet)));
}

void BonusType::Loader::duration(float s)
{
	// An effect that has run out before it starts would never be ended.
	btype.duration = seconds_to_time(checked(s, 0, max_duration));
}

void BonusType::Loader::extra_life()
{
	btype.actions.push_back(std::make_unique<ExtraLifeAction>());
}

void BonusType::Loader::fill_bonus(const std::string &name)
{
	btype.actions.push_back(std::make_unique<FillBonusAction>(*get_collection().get<BonusType>(name)));
}

void BonusType::Loader::friction(float f)
{
	// Below 0 the contacts would get a negative friction.
	btype.actions.push_back(std::make_unique<FrictionAction>(checked(f, 0, max_friction)));
}

void BonusType::Loader::gravity(float f)
{
	// Any factor: the World holds the pull it gives.
	btype.actions.push_back(std::make_unique<GravityAction>(f));
}

void BonusType::Loader::new_ball(const std::string &name)
{
	btype.actions.push_back(std::make_unique<NewBallAction>(*get_collection().get<BallType>(name)));
}

void BonusType::Loader::quake(float s)
{
	btype.actions.push_back(std::make_unique<QuakeAction>(checked(s, -max_quake, max_quake)));
}

void BonusType::Loader::score(unsigned p)
{
	btype.actions.push_back(std::make_unique<ScoreAction>(p));
}

void BonusType::Loader::text(const std::string &t)
{
	btype.actions.push_back(std::make_unique<TextAction>(t));
}

void BonusType::Loader::unlimited_balls()
{
	btype.actions.push_back(std::make_unique<UnlimitedBallsAction>());
}

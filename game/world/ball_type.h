// One kind of ball: the model its balls are drawn with and the numbers the
// physics and the rules read.
#ifndef GAME_WORLD_BALL_TYPE_H_
#define GAME_WORLD_BALL_TYPE_H_

#include <algorithm>

#include "kov/gl/object.h"

class BallType: public Kov::GL::Object
{
public:
	class Loader;

private:
	float radius = 0.3f;
	unsigned power = 1;
	bool collect_bonuses = false;
	float link_distance = 0.0f;

public:
	float get_radius() const { return radius; }
	/* The type keeps any radius; the ball's sphere takes it held within
	these.  At 0 or below there is no sphere or mass to make; from 0.1 up
	the lightest ball stays in play under the strongest magnet a bonus may
	have; larger than 5, a ball fills a field. */
	static constexpr float min_body_radius = 0.1f;
	static constexpr float max_body_radius = 5.0f;
	float get_body_radius() const { return std::clamp(radius, min_body_radius, max_body_radius); }
	unsigned get_power() const { return power; }
	bool get_collect_bonuses() const { return collect_bonuses; }
	float get_link_distance() const { return link_distance; }
};

class BallType::Loader: public Kov::GL::Object::Loader
{
public:
	Loader(BallType &, Kov::DataFile::Collection &);
	BallType &get_object() const { return static_cast<BallType &>(Kov::GL::Object::Loader::get_object()); }
};

#endif

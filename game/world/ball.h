// One ball in play: a rigid sphere that falls out past the open end, feels
// the ball magnet, links itself to nearby balls and tells the World when it
// stops or starts counting as in play.
#ifndef GAME_WORLD_BALL_H_
#define GAME_WORLD_BALL_H_

#include <sigc++/signal.h>

#include "kov/gl/object_instance.h"

#include "game/world/object.h"

class BallType;
class Link;

class Ball: public DynamicObject, public Kov::GL::ObjectInstance
{
public:
	static constexpr OwnKind<Ball> kind{BALL};

	enum State
	{
		ACTIVE = 0,
		SLOWING = 1,
		INACTIVE = 2
	};

	// True: the ball went out of play; false: it came into play.
	sigc::signal<void, bool> signal_state_changed;

private:
	const BallType &type;
	int state;
	Kov::Time::TimeDelta slow_timer;
	Link *link;

public:
	Ball(World &, const BallType &);
	~Ball() override;

	void tick(const Kov::Time::TimeDelta &) override;

	// Only a Link sets or clears it.
	void set_link(Link *l) { link = l; }
	Link *get_link() const { return link; }
	const BallType &get_type() const { return type; }
	int get_state() const { return state; }

	void setup_render(const Kov::GL::ObjectPass &) const override;
	void finish_render(const Kov::GL::ObjectPass &) const override;
};

#endif

// An electric bond between two balls: a damped pull that holds them
// together until they drift farther apart than the link distance, drawn as
// flickering red bolts, more of them the nearer the balls are.
#ifndef GAME_WORLD_LINK_H_
#define GAME_WORLD_LINK_H_

#include <vector>

#include "kov/gl/renderable.h"

#include "game/world/object.h"

class Ball;

class Link: public Object, public Kov::GL::Renderable
{
public:
	struct Bolt
	{
		// Around the link's axis, the direction the bolt is displaced in.
		float angle = 0;
		// Sideways displacement of each point; the ends stay 0.
		std::vector<float> offsets;
	};

	static constexpr unsigned bolt_points = 9;

private:
	Ball *ball1;
	Ball *ball2;
	float max_distance;
	float strength;
	std::vector<Bolt> bolts;

public:
	Link(World &, Ball &, Ball &, double distance);
	// Detaches from balls that still point to it, so that the World may
	// delete its objects in any order.
	~Link() override;

	// Both balls lose the link, which goes after the step.
	void detach();
	void tick(const Kov::Time::TimeDelta &) override;
	void set_bolt_count(unsigned);

	Ball *get_ball1() const { return ball1; }
	Ball *get_ball2() const { return ball2; }
	float get_max_distance() const { return max_distance; }
	const std::vector<Bolt> &get_bolts() const { return bolts; }
	// The points of a bolt's line strip between the two ball centres.
	std::vector<Vector3> get_bolt_points(const Bolt &) const;

	bool has_pass(const Kov::GL::PassTag &) const override;
	void render(const Kov::GL::PassTag &) const override;

private:
	void reshape(Bolt &);
};

#endif

// A player who plays as the README's "Playing" section tells a newcomer to:
// hold one flip key so that the tilted paddle lets the ball roll toward its
// low end, press the other key to swing that end forward, and catch the ball
// when it comes back.  It sees
// only where the ball and the paddle are, look after look, and answers with
// the keys to hold; the end-to-end play test feeds it from the window's
// picture, the first-series benchmark from a World.  A seed varies its
// choices (which end, how far the ball rolls) as different players would.
#ifndef GAME_STAND_IN_SCRIPTED_PLAYER_H_
#define GAME_STAND_IN_SCRIPTED_PLAYER_H_

#include <algorithm>
#include <cmath>
#include <random>

namespace StandIn {

// Floor coordinates: x across the field, y up the table from its open end.
struct PlayerView
{
	bool ball_seen = false;
	double ball_x = 0;
	double ball_y = 0;
	double paddle_x = 0;
};

struct PlayerKeys
{
	// -1 left, +1 right, 0 neither.
	int move = 0;
	bool flip_left = false;
	bool flip_right = false;
};

class ScriptedPlayer
{
public:
	// The pack's paddle: its centre line and half length.
	static constexpr double paddle_y = 1.0;
	static constexpr double paddle_half = 2.0;
	// A ball lying against the paddle's face has its centre this far up the
	// table or less, a tilted paddle lets it lie lower.
	static constexpr double resting_y = 1.95;

private:
	enum Phase
	{
		WATCH,
		ROLL,
		FLIP
	};

	std::mt19937 rng;
	double travel;
	Phase phase = WATCH;
	// The end the ball goes to: -1 left, +1 right.
	int end = 1;
	// How far from the paddle's centre the ball should lie for the flip.
	double reach = 1.0;
	unsigned looks = 0;
	bool moving = false;
	double half_width;
	PlayerView last;

	// Where the ball will cross the paddle's line, from its way since the
	// last look, off the side walls; where it is while it is going away.
	double landing(const PlayerView &v) const
	{
		if(!last.ball_seen)
			return v.ball_x;
		double dy = v.ball_y-last.ball_y;
		if(dy>-0.05)
			return v.ball_x;
		double looks_left = std::min((v.ball_y-resting_y)/-dy, 40.0);
		double x = v.ball_x+(v.ball_x-last.ball_x)*looks_left;
		double edge = half_width-0.3;
		for(int i=0; i<4 && std::abs(x)>edge; ++i)
			x = (x>0 ? 2*edge-x : -2*edge-x);
		return std::clamp(x, -edge, edge);
	}

	static PlayerKeys flip(int end)
	{
		// X swings the left end forward, Z the right end.
		PlayerKeys keys;
		keys.flip_left = end<0;
		keys.flip_right = end>0;
		return keys;
	}

public:
	ScriptedPlayer(unsigned seed, double field_width):
		rng(seed),
		travel(std::max(0.0, field_width/2-paddle_half)),
		half_width(field_width/2)
	{ }

	PlayerKeys look(const PlayerView &v)
	{
		PlayerKeys keys = decide(v);
		moving = keys.move!=0;
		last = v;
		return keys;
	}

private:
	PlayerKeys decide(const PlayerView &v)
	{
		PlayerKeys keys;
		if(!v.ball_seen || v.ball_y<paddle_y)
		{
			// None, or one gone past the paddle: wait for the next.
			phase = WATCH;
			return keys;
		}

		const double off = v.ball_x-v.paddle_x;
		const bool resting = v.ball_y<resting_y && std::abs(off)<paddle_half+0.2;
		++looks;

		if(phase==FLIP)
		{
			// Held until the ball is on its way, then back to level.
			if(v.ball_y<resting_y+0.6 && looks<15)
				return flip(end);
			phase = WATCH;
			return keys;
		}

		if(!resting)
		{
			// Out on the table: the paddle goes where the ball will come
			// down, to catch it.
			phase = WATCH;
			double err = std::clamp(landing(v), -travel, travel)-v.paddle_x;
			// Let go early when the paddle would run past the spot before
			// the next look, at the pace it went since the last one.
			double pace = (last.ball_seen ? std::abs(v.paddle_x-last.paddle_x) : 0);
			if(std::abs(err)>std::max(0.4, moving ? pace : 0.0))
				keys.move = (err>0 ? 1 : -1);
			moving = keys.move!=0;
			return keys;
		}

		if(phase==WATCH)
		{
			// Lying on the paddle: tilt it so that the ball rolls to the end
			// it is nearer (either, when it lies in the middle) and waits
			// there lower down the table.  Tilting lets go of a held ball.
			end = (std::abs(off)>0.2 ? (off>0 ? 1 : -1) : (rng()&1 ? 1 : -1));
			// Late, the ball rolls on past the end; early, it is hit more
			// softly but still goes up the table.
			reach = std::uniform_real_distribution<double>(0.7, 1.1)(rng);
			phase = ROLL;
			looks = 0;
		}

		if(phase==ROLL && (end*off<reach && looks<60))
			// The low end is the other one's: Z lowers the left end.
			return flip(-end);

		// There: swing that end forward.
		phase = FLIP;
		looks = 0;
		return flip(end);
	}
};

} // namespace StandIn

#endif

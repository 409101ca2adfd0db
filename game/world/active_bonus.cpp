/*
 * Counts down a bonus's remaining time, ends its action when the time runs out, and animates an
 * on-screen indicator. The indicator is a spinning model of the bonus and a dial of the seconds
 * left. tick advances the time, the dial and the slide that render_indicator then draws from.
 */
#include "game/world/active_bonus.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "kov/gl/immediate.h"
#include "kov/gl/matrix.h"

#include "game/world/bonus_actions.h"
#include "game/world/bonus_type.h"

using Kov::Time::TimeDelta;

ActiveBonus::ActiveBonus(World &w, const BonusType &t, const BonusAction &a):
	world(w),
	type(t),
	action(a),
	time_left(t.get_duration()),
	spin(0),
	slide(1.0f)
{ }

void ActiveBonus::tick(const TimeDelta &dt)
{
	const TimeDelta &s = Kov::Time::sec;
	if(time_left>Kov::Time::zero)
	{
		time_left -= dt;
		// The action ends only on the tick that crosses zero. A duration of zero or less never
		// counts down and never ends.
		if(time_left<=Kov::Time::zero)
			action.end(world);
	}

	// The dial catches up at 60 times real time and then holds at the remaining time. Example: at
	// 60 frames a second with 10 s left, it gains 1 s per frame, so it passes 9.5 s within about
	// ten frames and then snaps to time_left.
	if(time_left-s/2>dial_time)
		dial_time += dt*60;
	else
		dial_time = time_left;

	spin += 60*(dt/s);
	// In the last half second the indicator slides out at 2 units a second. Otherwise it slides in
	// at 4 a second until slide is no longer positive.
	if(time_left<s/2)
		slide += 2*(dt/s);
	else if(slide>0)
		slide -= 4*(dt/s);
}

void ActiveBonus::render_indicator() const
{
	using namespace Kov::GL;

	push_matrix();
	translate(3*slide, 0, 0);

	push_matrix();
	rotate(spin, 1, 0, 0);
	glEnable(GL_LIGHTING);
	type.render(PassTag());
	glDisable(GL_LIGHTING);
	pop_matrix();

	// The dial: the time left filled clockwise from the top, one step a
	// second, the rest of the disc pale.
	translate(-1.3f, 0, 0);
	// One dial step per second, capped at 60 steps. A step is π/30, or 6 degrees, and 15 steps
	// from angle zero point to the top.
	double n = std::min(dial_time/Kov::Time::sec, 60.0);
	const double step = M_PI/30;
	Immediate imm(COLOR4UB_VERTEX3);
	auto point = [&imm](double a) { imm.vertex(0.7*std::cos(a), 0.7*std::sin(a), 0); };

	imm.color(0.8f, 0.5f, 0, 0.8f);
	imm.begin(TRIANGLE_FAN);
	imm.vertex(0, 0, 0);
	point((15-n)*step);
	// m is the whole seconds. The first point, at the fractional angle, covers the part of the
	// current second.
	int m = static_cast<int>(n);
	if(m>=0)
		for(int i=15-m; i<=15; ++i)
			point(i*step);
	imm.end();

	imm.color(0.8f, 0.8f, 0.8f, 0.5f);
	imm.begin(TRIANGLE_FAN);
	imm.vertex(0, 0, 0);
	// The pale part covers the steps from 60 down to the time left, so the two fans together make
	// a full disc.
	for(int i=60; i>=n; --i)
		point((15-i)*step);
	point((15-n)*step);
	imm.end();

	pop_matrix();
}

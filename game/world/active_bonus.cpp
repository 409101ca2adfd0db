#include "game/world/active_bonus.h"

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
		if(time_left<=Kov::Time::zero)
			action.end(world);
	}

	if(time_left-s/2>dial_time)
		dial_time += dt*60;
	else
		dial_time = time_left;

	spin += 60*(dt/s);
	if(time_left<s/2)
		slide += 2*(dt/s);
	else if(slide>0)
		slide -= 4*(dt/s);
}

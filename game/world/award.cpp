/*
 * Fills a threshold-to-points map from "level" statements and looks counts up in it.
 */
#include "game/world/award.h"

unsigned Award::get_points(unsigned value) const
{
	auto i = levels.upper_bound(value);
	if(i==levels.begin())
		return 0;
	// With thresholds 10 and 20, a value of 15 makes upper_bound find 20, and the step back gives
	// the points of 10.
	return (--i)->second;
}

Award::Loader::Loader(Award &a):
	award(a)
{
	add("level", &Loader::level);
}

void Award::Loader::level(unsigned threshold, unsigned points)
{
	award.levels[threshold] = points;
}

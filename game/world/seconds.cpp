#include "game/world/seconds.h"

#include <cmath>

#include "kov/core/exception.h"

Kov::Time::TimeDelta seconds_to_time(double s)
{
	double usec = std::trunc(s*1e6);
	// A data file could otherwise ask for a conversion with no defined result.
	if(!(std::fabs(usec)<9.2e18))
		throw Kov::Exception("Invalid value");
	return Kov::Time::TimeDelta(static_cast<std::int64_t>(usec));
}

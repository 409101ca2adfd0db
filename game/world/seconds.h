// Durations that data files give in seconds.
#ifndef GAME_WORLD_SECONDS_H_
#define GAME_WORLD_SECONDS_H_

#include "kov/core/time_delta.h"

// Whole microseconds, the fraction cut off toward zero.  A number that is not
// finite or too large for a time span throws "Invalid value".
Kov::Time::TimeDelta seconds_to_time(double);

#endif

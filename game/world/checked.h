// A number read from a data file, refused ("Invalid value") outside the
// range that the game can play with.  A loaded float is always finite.
#ifndef GAME_WORLD_CHECKED_H_
#define GAME_WORLD_CHECKED_H_

#include "kov/core/exception.h"

inline float checked(float value, float low, float high)
{
	if(!(value >= low && value <= high))
		throw Kov::Exception("Invalid value");
	return value;
}

#endif

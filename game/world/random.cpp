#include "game/world/random.h"

#include <cstdint>

namespace Random {

namespace {

// A linear congruential generator of our own, so that draws are the same on
// every C library.
std::uint32_t state = 1;

} // namespace

void seed(unsigned value)
{
	state = value;
}

int draw()
{
	state = state*1103515245u+12345u;
	return (state>>16)&max;
}

float unit()
{
	return float(draw())/max;
}

} // namespace Random

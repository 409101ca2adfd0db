// The game's one random generator.  Every draw the game makes comes from here,
// so a game seeded the same way plays the same way.  Draws are 0 to 32767, the
// range the game's formulas divide by.
#ifndef GAME_WORLD_RANDOM_H_
#define GAME_WORLD_RANDOM_H_

namespace Random {

const int max = 32767;

void seed(unsigned value);
// 0 to max.
int draw();
// A draw divided by max: 0 to 1, both ends included.
float unit();

} // namespace Random

#endif

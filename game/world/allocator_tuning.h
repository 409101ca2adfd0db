// The C library allocator's settings the game runs with.  They are the
// process's, so only a program sets them: the game at start-up, and the
// stand-in hosts of the tests and benchmarks as the game would.
#ifndef GAME_WORLD_ALLOCATOR_TUNING_H_
#define GAME_WORLD_ALLOCATOR_TUNING_H_

// Blocks of up to 64 MB come from the heap and go back to it, and the heap
// keeps up to 256 MB free at its top.
void tune_allocator();

#endif

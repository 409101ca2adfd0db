// The C library allocator's settings the game runs with, made before anything
// is loaded or drawn.  They are the process's, so a program makes them by
// linking this: the game, and the test and benchmark programs that build and
// draw Worlds as the game does.
#include <malloc.h>

namespace {

/* Two parts of a frame take large blocks afresh every time: Mesa's software
renderer buffers of a megabyte and more, and the World's collision search its
scratch tables, one of them a bit for every pair of geoms (2 MB for 4096
bricks).  By default the C library maps each such block on its own, or hands
the heap's top back after use, and the next frame or step faults it all in
again page by page: a frame with every effect several times slower, a crowded
step at ten times the cost of the search itself.  Kept in the heap, the blocks
are reused, for a few megabytes.  So blocks of up to 64 MB come from the heap
and go back to it, and the heap keeps up to 256 MB free at its top. */
const bool allocator_tuned = (mallopt(M_MMAP_THRESHOLD, 64<<20), mallopt(M_TRIM_THRESHOLD, 256<<20), true);

} // namespace

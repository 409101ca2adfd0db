#include "game/world/allocator_tuning.h"

#include <malloc.h>

void tune_allocator()
{
	/* Two parts of a frame take large blocks afresh every time: Mesa's
	software renderer buffers of a megabyte and more, and the World's
	collision search its scratch tables, one of them a bit for every pair of
	geoms (2 MB for 4096 bricks).  By default the C library maps each such
	block on its own, or hands the heap's top back after use, and the next
	frame or step faults it all in again page by page: a frame with every
	effect several times slower, a crowded step at ten times the cost of the
	search itself.  Kept in the heap, the blocks are reused, for a few
	megabytes.  The threshold of 64 MB is the larger of the two the renderer
	and the World once set apart; every block the smaller kept is kept. */
	mallopt(M_MMAP_THRESHOLD, 64<<20);
	mallopt(M_TRIM_THRESHOLD, 256<<20);
}

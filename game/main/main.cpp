#include <malloc.h>

#include "game/app/kalvoro.h"
#include "kov/core/application.h"

namespace {

/* Mesa's software renderer allocates and frees buffers of a megabyte and more
every frame.  By default the C library returns such blocks to the system at
once and the next frame faults them back in page by page, which makes a frame
with every effect several times slower; keeping them in the process costs a
few megabytes. */
const bool allocator_tuned = (mallopt(M_MMAP_THRESHOLD, 32<<20), mallopt(M_TRIM_THRESHOLD, 256<<20), true);

} // namespace

// The program's entry comes from the engine; this registers the game with it.
static Kov::Application::RegApp<Kalvoro> registration;

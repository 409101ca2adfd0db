// The application runs here without the program's start-up, so the test
// program makes the allocator settings that start-up makes.
#include "game/world/allocator_tuning.h"

namespace {

const bool allocator_tuned = (tune_allocator(), true);

} // namespace

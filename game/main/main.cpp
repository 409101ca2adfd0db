#include "game/app/kalvoro.h"
#include "game/world/allocator_tuning.h"
#include "kov/core/application.h"

namespace {

// Before anything is loaded or drawn.
const bool allocator_tuned = (tune_allocator(), true);

} // namespace

// The program's entry comes from the engine; this registers the game with it.
static Kov::Application::RegApp<Kalvoro> registration;

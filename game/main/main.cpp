#include "game/app/kalvoro.h"
#include "kov/core/application.h"

// The program's entry comes from the engine; this registers the game with it.
static Kov::Application::RegApp<Kalvoro> registration;

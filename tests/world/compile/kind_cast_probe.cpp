// Compiled, never run, by the tests that ask the kind mask for the class
// ASKED: it compiles for a class that names its own kind, and must not for a
// class that only inherits its base's.
#include "game/world/brick.h"
#include "game/world/link.h"

ASKED *asked(Object *object)
{
	return kind_cast<ASKED>(object);
}

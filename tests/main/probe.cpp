// An application started through the engine's program entry: it succeeds
// when the command line reached it whole and no instance data was passed.
#include <cstring>

#include "kov/core/application.h"

namespace {

class Probe: public Kov::Application
{
private:
	bool ok;

public:
	Probe(int argc, char **argv):
		ok(argc==3 && !std::strcmp(argv[1], "--flag") && !std::strcmp(argv[2], "free") && !get_data())
	{
		set_loop_mode(TICK_BUSY);
	}

protected:
	void tick() override { exit(ok ? 0 : 3); }
};

Kov::Application::RegApp<Probe> reg;

} // namespace

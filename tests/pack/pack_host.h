// Loading the bundled pack for the pack's tests, into the game's resource
// collection of a stand-in host (PackHost: default settings, every effect on,
// an 800 x 600 window).
#ifndef KOV_TESTS_PACK_PACK_HOST_H_
#define KOV_TESTS_PACK_PACK_HOST_H_

#include <set>
#include <string>

#include "game/stand_in/stand_in_host.h"
#include "game/world/resources.h"

namespace KovTest {

// Loose files are read from the working folder while no folder is loaded.
class InFolder
{
private:
	std::string previous;

public:
	explicit InFolder(const std::string &dir);
	~InFolder();
};

/* Loads the pack statement by statement, in the game's order; the keywords of
items that the collection cannot hold yet are skipped and returned.  Run it
in the data folder (InFolder), where the loose files are. */
std::set<std::string> load_pack(Resources &);

} // namespace KovTest

#endif

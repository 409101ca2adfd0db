// The application as the World sees it, for the pack's tests: the game's
// resource collection filled from the bundled pack, default settings (every
// effect on) and an 800 x 600 window.
#ifndef KOV_TESTS_PACK_PACK_HOST_H_
#define KOV_TESTS_PACK_PACK_HOST_H_

#include <set>
#include <string>

#include "game/world/resources.h"
#include "game/world/world_host.h"
#include "kov/core/profiler.h"
#include "kov/gltk/resources.h"
#include "kov/input/binary_control.h"
#include "kov/input/smooth_control.h"

namespace KovTest {

const unsigned pack_window_width = 800;
const unsigned pack_window_height = 600;

class PackHost: public WorldHost
{
public:
	Resources resources;
	WorldSettings settings;
	Kov::Debug::Profiler profiler;
	Kov::Input::SmoothControl move;
	Kov::Input::BinaryControl flip_left;
	Kov::Input::BinaryControl flip_right;
	Kov::Input::BinaryControl turbo;

	Kov::DataFile::Collection &get_resources() override { return resources; }
	const Kov::GLtk::Resources &get_ui_resources() override { return resources.get_ui_resources(); }
	const WorldSettings &get_world_settings() const override { return settings; }
	Kov::Debug::Profiler &get_profiler() override { return profiler; }
	PaddleControls get_paddle_controls() override { return PaddleControls{ move, flip_left, flip_right, turbo }; }
	unsigned get_window_width() const override { return pack_window_width; }
	unsigned get_window_height() const override { return pack_window_height; }
	float get_aspect() const override { return float(pack_window_width)/pack_window_height; }
};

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

// The application's part for programs that build and step Worlds without the
// application: the tests, the benchmarks and the fuzz targets.  A headless
// host holds a collection with the keywords its program registers and turns
// the effects and sound off, so that a World builds and steps without a
// window or a sound device; a pack host holds the game's own collection, for
// the bundled pack.
#ifndef GAME_STAND_IN_STAND_IN_HOST_H_
#define GAME_STAND_IN_STAND_IN_HOST_H_

#include <string>

#include "game/world/resources.h"
#include "game/world/world_host.h"
#include "kov/core/profiler.h"
#include "kov/datafile/collection.h"
#include "kov/gltk/resources.h"
#include "kov/input/binary_control.h"
#include "kov/input/smooth_control.h"

class World;

namespace StandIn {

// Settings, a profiler, a window size the program may change and controls
// whose signals it emits; the resources are the derived host's.
class StandInHost: public WorldHost
{
public:
	WorldSettings settings;
	Kov::Debug::Profiler profiler;
	unsigned window_width = 800;
	unsigned window_height = 600;
	// Paired: move_right carries the net steering of both.
	Kov::Input::SmoothControl move_right;
	Kov::Input::SmoothControl move_left;
	Kov::Input::BinaryControl flip_left;
	Kov::Input::BinaryControl flip_right;
	Kov::Input::BinaryControl turbo;

	StandInHost();

	const WorldSettings &get_world_settings() const override { return settings; }
	Kov::Debug::Profiler &get_profiler() override { return profiler; }
	PaddleControls get_paddle_controls() override;
	unsigned get_window_width() const override { return window_width; }
	unsigned get_window_height() const override { return window_height; }
	float get_aspect() const override { return float(window_width)/window_height; }
};

// A hit that breaks it, as a ball's would, for every brick of the World
// that is whole.
void break_all_bricks(World &);

class HeadlessCollection: public Kov::DataFile::Collection
{
public:
	// A statement with the keyword makes a T, loaded with T's loader (given
	// the collection when with_collection), stored as an S.
	template<typename T, typename S = T, bool with_collection = false>
	void register_keyword(const std::string &keyword)
	{
		add_keyword<T, S, with_collection>(keyword);
	}

	// The "ball" and "paddle" keywords of the ball and paddle types.
	void register_ball_and_paddle();

	// Those and the "brick", "color_scheme", "bonus" and "level" keywords:
	// every type a level uses, and levels.
	void register_level_keywords();

	// Loads data-file text with the registered keywords.
	void load(const std::string &text);
};

class HeadlessHost: public StandInHost
{
public:
	HeadlessCollection resources;
	Kov::GLtk::Resources ui_resources;

	HeadlessHost();

	Kov::DataFile::Collection &get_resources() override { return resources; }
	const Kov::GLtk::Resources &get_ui_resources() override { return ui_resources; }
};

// Loading the pack's models needs an OpenGL context.  The settings are the
// game's defaults, every effect on.
class PackHost: public StandInHost
{
public:
	Resources resources;

	Kov::DataFile::Collection &get_resources() override { return resources; }
	const Kov::GLtk::Resources &get_ui_resources() override { return resources.get_ui_resources(); }
};

} // namespace StandIn

#endif

// The application's part for programs that build and step Worlds without a
// window or a sound device: a resource collection with the game's type,
// level and series keywords, settings with every visual effect and sound
// off, a profiler and idle controls.
#ifndef BENCH_HEADLESS_HOST_H_
#define BENCH_HEADLESS_HOST_H_

#include <string>

#include "game/world/ball_type.h"
#include "game/world/bonus_type.h"
#include "game/world/brick_type.h"
#include "game/world/color_scheme.h"
#include "game/world/level.h"
#include "game/world/paddle_type.h"
#include "game/world/world_host.h"
#include "kov/core/profiler.h"
#include "kov/datafile/collection.h"
#include "kov/datafile/parser.h"
#include "kov/gltk/resources.h"
#include "kov/input/binary_control.h"
#include "kov/input/smooth_control.h"
#include "kov/io/memory.h"

class HeadlessResources: public Kov::DataFile::Collection
{
public:
	HeadlessResources()
	{
		add_keyword<BallType, BallType, true>("ball");
		add_keyword<PaddleType, PaddleType, true>("paddle");
		add_keyword<BrickType, BrickType, true>("brick");
		add_keyword<ColorScheme>("color_scheme");
		add_keyword<BonusType, BonusType, true>("bonus");
		add_keyword<Level, Level, true>("level");
	}

	void load(const std::string &text)
	{
		Kov::IO::Memory mem(text.data(), text.size());
		Kov::DataFile::Parser parser(mem, "headless");
		Loader loader(*this);
		loader.load(parser);
	}
};

class HeadlessHost: public WorldHost
{
public:
	HeadlessResources resources;
	Kov::GLtk::Resources ui_resources;
	WorldSettings settings;
	Kov::Debug::Profiler profiler;
	Kov::Input::SmoothControl move_right;
	Kov::Input::SmoothControl move_left;
	Kov::Input::BinaryControl flip_left;
	Kov::Input::BinaryControl flip_right;
	Kov::Input::BinaryControl turbo;

	HeadlessHost()
	{
		settings.shadows = false;
		settings.glow = false;
		settings.reflection = false;
		settings.sfx_enabled = false;
		move_right.pair_with(&move_left);
	}

	Kov::DataFile::Collection &get_resources() override { return resources; }
	const Kov::GLtk::Resources &get_ui_resources() override { return ui_resources; }
	const WorldSettings &get_world_settings() const override { return settings; }
	Kov::Debug::Profiler &get_profiler() override { return profiler; }
	PaddleControls get_paddle_controls() override { return PaddleControls{ move_right, flip_left, flip_right, turbo }; }
	unsigned get_window_width() const override { return 800; }
	unsigned get_window_height() const override { return 600; }
	float get_aspect() const override { return 800.0f/600; }
};

#endif

// The application's part for programs that build and step Worlds: without a
// window or a sound device, a resource collection with the game's type,
// level and series keywords and settings with every visual effect and sound
// off; or the game's own collection for the bundled pack.
#ifndef BENCH_HEADLESS_HOST_H_
#define BENCH_HEADLESS_HOST_H_

#include <string>

#include "game/world/ball_type.h"
#include "game/world/bonus_type.h"
#include "game/world/brick_type.h"
#include "game/world/color_scheme.h"
#include "game/world/level.h"
#include "game/world/paddle_type.h"
#include "game/world/resources.h"
#include "game/world/world_host.h"
#include "kov/core/profiler.h"
#include "kov/datafile/collection.h"
#include "kov/datafile/parser.h"
#include "kov/gltk/resources.h"
#include "kov/input/binary_control.h"
#include "kov/input/smooth_control.h"
#include "kov/io/memory.h"
#include "kov/window/app_window.h"
#include "kov/window/opengl_context.h"
#include "kov/window/screen_display.h"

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

// The application's part for a World of collection R: settings, a profiler
// and idle controls, in an 800 x 600 window.
template<typename R>
class BasicHost: public WorldHost
{
public:
	R resources;
	WorldSettings settings;
	Kov::Debug::Profiler profiler;
	Kov::Input::SmoothControl move_right;
	Kov::Input::SmoothControl move_left;
	Kov::Input::BinaryControl flip_left;
	Kov::Input::BinaryControl flip_right;
	Kov::Input::BinaryControl turbo;

	BasicHost() { move_right.pair_with(&move_left); }

	Kov::DataFile::Collection &get_resources() override { return resources; }
	const WorldSettings &get_world_settings() const override { return settings; }
	Kov::Debug::Profiler &get_profiler() override { return profiler; }
	PaddleControls get_paddle_controls() override { return PaddleControls{ move_right, flip_left, flip_right, turbo }; }
	unsigned get_window_width() const override { return 800; }
	unsigned get_window_height() const override { return 600; }
	float get_aspect() const override { return 800.0f/600; }
};

class HeadlessHost: public BasicHost<HeadlessResources>
{
public:
	Kov::GLtk::Resources ui_resources;

	HeadlessHost()
	{
		settings.shadows = false;
		settings.glow = false;
		settings.reflection = false;
		settings.sfx_enabled = false;
	}

	const Kov::GLtk::Resources &get_ui_resources() override { return ui_resources; }
};

// The game's own collection, for the bundled pack; loading its models needs
// an OpenGL context.
class PackHost: public BasicHost<Resources>
{
public:
	const Kov::GLtk::Resources &get_ui_resources() override { return resources.get_ui_resources(); }
};

namespace BenchDetail {

inline Kov::AppWindowOptions game_window_options()
{
	Kov::AppWindowOptions options;
	options.width = 800;
	options.height = 600;
	return options;
}

inline Kov::AppWindow &shown(Kov::AppWindow &window)
{
	window.set_title("Kalvoro");
	window.show();
	return window;
}

inline Kov::OpenGLContextOptions game_context_options()
{
	Kov::OpenGLContextOptions options;
	options.alpha = true;
	return options;
}

} // namespace BenchDetail

// The game's window, shown, with an OpenGL context as the game makes it:
// what loading the pack's models and programs needs.
struct GameWindow
{
	Kov::ScreenDisplay display;
	Kov::AppWindow window;
	Kov::OpenGLContext context;

	GameWindow():
		display(""),
		window(display, BenchDetail::game_window_options()),
		context(BenchDetail::shown(window), BenchDetail::game_context_options())
	{ }
};

#endif

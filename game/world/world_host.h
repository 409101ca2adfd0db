// What the World and its objects need of the application.  The application
// implements it; tests implement it with a small fixture.  The World reads
// through it at each use and caches nothing, so a changed setting takes
// effect at its next use.
#ifndef GAME_WORLD_WORLD_HOST_H_
#define GAME_WORLD_WORLD_HOST_H_

namespace Kov {
namespace DataFile { class Collection; }
namespace Debug { class Profiler; }
namespace GLtk { class Resources; }
namespace Input {
class BinaryControl;
class SmoothControl;
}
} // namespace Kov

// The settings the world reads; the application's settings are these and more.
struct WorldSettings
{
	bool simple_models = false;
	bool use_shaders = true;
	bool glow = true;
	bool reflection = true;
	bool shadows = true;
	// The shadow map is 2 to this power on a side.
	unsigned shadow_quality = 9;
	unsigned difficulty = 1;
	bool explosions = true;
	bool optimize_physics = true;
	unsigned sensitivity = 7;
	unsigned speed = 6;
	bool sfx_enabled = true;
	// Percent; 100 is full gain.
	unsigned sfx_volume = 100;
};

// The controls the paddle listens to.  move is "move_right", paired with
// "move_left", so it carries the net steering of both keys.
struct PaddleControls
{
	Kov::Input::SmoothControl &move;
	Kov::Input::BinaryControl &flip_left;
	Kov::Input::BinaryControl &flip_right;
	Kov::Input::BinaryControl &turbo;
};

class WorldHost
{
protected:
	WorldHost() = default;
	~WorldHost() = default;

public:
	WorldHost(const WorldHost &) = delete;
	WorldHost &operator=(const WorldHost &) = delete;

	// The game's resource collection (types, levels, meshes, sounds, ...).
	virtual Kov::DataFile::Collection &get_resources() = 0;
	// The widget toolkit's fonts and styles; floating texts take the font of
	// the style "float".
	virtual const Kov::GLtk::Resources &get_ui_resources() = 0;
	virtual const WorldSettings &get_world_settings() const = 0;
	virtual Kov::Debug::Profiler &get_profiler() = 0;
	virtual PaddleControls get_paddle_controls() = 0;
	// The game window's size in pixels, and its width over its height.
	virtual unsigned get_window_width() const = 0;
	virtual unsigned get_window_height() const = 0;
	virtual float get_aspect() const = 0;
};

#endif

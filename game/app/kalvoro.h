// The game's application: owns everything that lives for the whole run and
// runs the frames over the stack of screen states.  Start-up is a step of
// its own, so that a test can start the game in-process and run its loop.
#ifndef GAME_APP_KALVORO_H_
#define GAME_APP_KALVORO_H_

#include <list>
#include <memory>
#include <string>

#include <sigc++/signal.h>

#include "game/app/controls.h"
#include "game/app/high_scores.h"
#include "game/app/jukebox.h"
#include "game/app/settings.h"
#include "game/world/resources.h"
#include "game/world/world_host.h"
#include "kov/core/application.h"
#include "kov/core/profiler.h"
#include "kov/core/time_delta.h"
#include "kov/core/timer.h"

namespace Kov {
class AppWindow;
class OpenGLContext;
class ScreenDisplay;
namespace AL {
class Context;
class Device;
} // namespace AL
namespace Input {
class Hub;
class Keyboard;
class Mouse;
} // namespace Input
} // namespace Kov

class State;

class Kalvoro: public Kov::Application, public WorldHost
{
private:
	// Members go in reverse order of declaration, so the states' and the
	// resources' OpenGL and OpenAL objects go before the contexts they
	// belong to, and the contexts before the window and the display.
	Settings settings;
	Controls controls;
	HighScores high_scores;
	std::string level_name;
	Kov::Debug::Profiler profiler;
	Kov::Time::Timer timer;
	bool debug;
	bool editor;

	std::unique_ptr<Kov::ScreenDisplay> display;
	std::unique_ptr<Kov::AppWindow> window;
	std::unique_ptr<Kov::OpenGLContext> gl_context;
	std::unique_ptr<Kov::Input::Keyboard> keyboard;
	std::unique_ptr<Kov::Input::Mouse> mouse;
	std::unique_ptr<Kov::Input::Hub> input_hub;
	// Both null when the game runs without a sound device.
	std::unique_ptr<Kov::AL::Device> al_device;
	std::unique_ptr<Kov::AL::Context> al_context;
	std::unique_ptr<Jukebox> music;
	Resources resources;
	// Bottom first; the last one is the top.  The stack owns its states.
	std::list<State *> states;

public:
	// Parses the command line: -e/--editor, -g/--debug and a level name.
	Kalvoro(int argc, char **argv);
	~Kalvoro() override;

	// Start-up, then the loop.
	int main() override;
	// Everything up to the first state on the stack, without the loop.
	void start();
	// The engine loop; returns the exit code.
	int loop();

	// Takes ownership; the state becomes the top and is activated.
	void push_state(State *);
	// A one-shot entry of the frame's timer queue; a slot returning true
	// queues it again one delay later.
	sigc::signal<bool> &add_timer(const Kov::Time::TimeDelta &);

	Settings &get_settings() { return settings; }
	Controls &get_controls() { return controls; }
	Resources &get_resources() override { return resources; }
	const Kov::GLtk::Resources &get_ui_resources() override { return resources.get_ui_resources(); }
	HighScores &get_high_scores() { return high_scores; }
	Kov::ScreenDisplay &get_display() { return *display; }
	Kov::AppWindow &get_window() { return *window; }
	Kov::Input::Hub &get_input_hub() { return *input_hub; }
	Jukebox &get_music() { return *music; }
	Kov::Debug::Profiler &get_profiler() override { return profiler; }
	bool get_debug() const { return debug; }
	bool get_editor() const { return editor; }
	const std::string &get_level_name() const { return level_name; }
	// True when there is no sound device.
	bool is_silent() const { return !al_context; }
	const std::list<State *> &get_states() const { return states; }

	const WorldSettings &get_world_settings() const override { return settings; }
	PaddleControls get_paddle_controls() override { return controls.get_paddle_controls(); }
	unsigned get_window_width() const override;
	unsigned get_window_height() const override;
	float get_aspect() const override;

protected:
	// One frame.
	void tick() override;

	// The screen the game opens with: the editor with -e, else the play
	// state for a level named on the command line, else the menus.  It is
	// not activated.
	virtual State *create_first_state();

private:
	void open_sound();
	void load_resources();
	// A level name reaches into the data folder only: no "..", no absolute
	// name.  Others fail as an unknown level does.
	void check_level_name() const;
	void remove_done_states();
};

#endif

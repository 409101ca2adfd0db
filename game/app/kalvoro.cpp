/*
 * Runs the whole program over a stack of screen states. The constructor only reads the command
 * line; start() builds the display, window, OpenGL context, input, sound, music, resources and
 * high scores, sets the fixed OpenGL state and pushes the first state; loop() hands over to the
 * engine, which calls tick() once a frame. A frame pumps window messages, feeds the music, fires
 * due timers, ticks the top state, draws from the topmost opaque state up, swaps, and only then
 * drops finished states, exiting once none is left.
 */
#include "game/app/kalvoro.h"

#include <algorithm>

#include <GL/gl.h>

#include "game/app/editor.h"
#include "game/app/front_end.h"
#include "game/app/game.h"
#include "game/app/state.h"
#include "game/world/level.h"
#include "game/world/random.h"
#include "kov/al/context.h"
#include "kov/al/device.h"
#include "kov/core/exception.h"
#include "kov/core/getopt.h"
#include "kov/core/profiling_scope.h"
#include "kov/core/time.h"
#include "kov/fs/stat.h"
#include "kov/gl/mesh.h"
#include "kov/gl/state.h"
#include "kov/input/hub.h"
#include "kov/input/keyboard.h"
#include "kov/input/mouse.h"
#include "kov/window/app_window.h"
#include "kov/window/opengl_context.h"
#include "kov/window/screen_display.h"

using namespace Kov;

Kalvoro::Kalvoro(int argc, char **argv):
	debug(false),
	editor(false)
{
	GetOpt getopt;
	getopt.add_option('e', "editor", editor);
	getopt.add_option('g', "debug", debug);
	getopt(argc, argv);

	// The "--" that ends the options is kept among the plain arguments.
	std::vector<std::string> args = getopt.get_args();
	// Only the first "--" is taken out; any later one stays an argument.
	auto end_of_options = std::find(args.begin(), args.end(), "--");
	if(end_of_options!=args.end())
		args.erase(end_of_options);
	// Only the first plain argument is used; the rest are ignored.
	if(!args.empty())
		level_name = args.front();

	profiler.set_period(100);
	for(const char *scope: { "frame", "tick", "collide", "step", "render" })
		profiler.add_scope(scope);
}

Kalvoro::~Kalvoro()
{
	// Screens hold OpenGL and OpenAL objects: they go while the contexts
	// are still there.  The members follow in reverse order.
	while(!states.empty())
	{
		// From the top down, the reverse of the order they were pushed in.
		delete states.back();
		states.pop_back();
	}
}

int Kalvoro::main()
{
	start();
	return loop();
}

void Kalvoro::start()
{
	settings.load();
	Random::seed(Time::now().raw()/1000000);

	display.reset(new ScreenDisplay(""));
	AppWindowOptions window_options;
	window_options.width = settings.width;
	window_options.height = settings.height;
	window_options.fullscreen = settings.fullscreen;
	window.reset(new AppWindow(*display, window_options));
	window->set_title("Kalvoro");
	window->signal_close.connect([this] { exit(0); });
	window->show();

	OpenGLContextOptions gl_options;
	gl_options.alpha = true;
	gl_context.reset(new OpenGLContext(*window, gl_options));
	// The query needs the context made just above to be current, so it cannot move before it.
	GLint max_texture_size = 0;
	glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size);
	settings.limit_shadow_quality(max_texture_size);

	keyboard.reset(new Input::Keyboard(*window));
	mouse.reset(new Input::Mouse(*window));
	input_hub.reset(new Input::Hub);
	input_hub->attach(*keyboard);
	input_hub->attach(*mouse);
	controls.bind(*input_hub, 2, settings.controls);

	open_sound();
	// is_silent() is known only after open_sound(), so the music and the resources are set up
	// after it.
	music.reset(new Jukebox(is_silent()));
	resources.set_silent(is_silent());
	resources.set_window(*window);
	load_resources();
	high_scores.load();

	GL::enable(GL_DEPTH_TEST);
	GL::depth_func(GL_LEQUAL);
	GL::enable(GL_BLEND);
	GL::blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	GL::enable(GL_CULL_FACE);

	// An unsafe name throws here, before any level is looked up or any state is made.
	if(!editor && !level_name.empty())
		check_level_name();
	// A null first state leaves the stack empty, and remove_done_states() at the end of the first
	// frame then exits with 0.
	if(State *first = create_first_state())
		states.push_back(first);

	set_loop_mode(TICK_BUSY);
	music->set_volume(settings.music_volume);
	if(settings.music_enabled)
		music->play();
}

int Kalvoro::loop()
{
	return Application::main();
}

void Kalvoro::open_sound()
{
	// Without a sound device the game still runs, silent.
	try
	{
		al_device.reset(new AL::Device);
		al_context.reset(new AL::Context(*al_device));
	}
	catch(const Exception &)
	{
		al_context.reset();
		al_device.reset();
	}
}

void Kalvoro::load_resources()
{
	if(FS::is_reg("kalvoro.data"))
		resources.load_file("kalvoro.data");
	if(FS::is_dir("data"))
		resources.load_directory("data");
	if(settings.vertex_buffers)
		for(GL::Mesh *mesh: resources.get_list<GL::Mesh>())
			mesh->use_vertex_buffer(true);
}

void Kalvoro::check_level_name() const
{
	FS::Path path(level_name);
	bool outside = path.is_absolute();
	// Any ".." component counts, wherever it is: "a/../b" is outside, like "/x".
	for(const std::string &component: path)
		outside = outside || component=="..";
	if(outside)
		throw KeyError("Item not found in collection", level_name);
}

State *Kalvoro::create_first_state()
{
	if(editor)
		return new Editor(*this);
	if(!level_name.empty())
		return new Game(*this, *resources.get<Level>(level_name), level_name);
	return new FrontEnd(*this);
}

void Kalvoro::push_state(State *state)
{
	// The old top is told before the new one is activated, so two states are never active at once.
	if(!states.empty())
		states.back()->deactivate();
	states.push_back(state);
	state->activate();
}

sigc::signal<bool> &Kalvoro::add_timer(const Time::TimeDelta &delay)
{
	return timer.add(delay);
}

unsigned Kalvoro::get_window_width() const
{
	return window->get_options().width;
}

unsigned Kalvoro::get_window_height() const
{
	return window->get_options().height;
}

float Kalvoro::get_aspect() const
{
	return static_cast<float>(get_window_width())/get_window_height();
}

void Kalvoro::tick()
{
	Debug::ProfilingScope frame_scope(profiler, "frame");

	{
		Debug::ProfilingScope scope(profiler, "tick");
		display->pump_messages();
		music->tick();
		timer.tick(false);
		// A timer may have pushed a new top: that one is ticked.
		if(!states.empty())
			states.back()->tick();
	}

	{
		Debug::ProfilingScope scope(profiler, "render");
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		if(!states.empty())
		{
			auto i = std::prev(states.end());
			// Walks down from the top to the first opaque state, which covers those below; with
			// the stack menu, game, pause and only pause not opaque, game and pause are drawn. The
			// bottom state is drawn even when it is not opaque.
			while(!(*i)->is_opaque() && i!=states.begin())
				--i;
			for(; i!=states.end(); ++i)
				(*i)->render();
		}
	}

	{
		Debug::ProfilingScope scope(profiler, "swap");
		gl_context->swap_buffers();
	}

	// After the swap, so a state that finished this frame has still been drawn in it.
	remove_done_states();
}

void Kalvoro::remove_done_states()
{
	// Each state uncovered on the way is activated, even one that is done
	// itself and goes next.
	while(!states.empty() && states.back()->is_done())
	{
		delete states.back();
		states.pop_back();
		if(!states.empty())
			states.back()->activate();
	}
	// An empty stack ends the program.
	if(states.empty())
		exit(0);
}

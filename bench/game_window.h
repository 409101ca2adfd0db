// The game's window, shown, with an OpenGL context as the game makes it:
// what loading the pack's models and programs needs.
#ifndef BENCH_GAME_WINDOW_H_
#define BENCH_GAME_WINDOW_H_

#include "kov/window/app_window.h"
#include "kov/window/opengl_context.h"
#include "kov/window/screen_display.h"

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

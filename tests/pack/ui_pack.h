// The bundled user interface loaded as the game loads it: the toolkit
// resources of the pack's files, read in the game's order, on a window and
// OpenGL context of their own.
#ifndef KOV_TESTS_PACK_UI_PACK_H_
#define KOV_TESTS_PACK_UI_PACK_H_

#include <memory>
#include <string>

#include "kov/gltk/resources.h"
#include "kov/window/app_window.h"
#include "kov/window/opengl_context.h"
#include "kov/window/screen_display.h"

namespace KovTest {

class UiPack
{
public:
	// The window's size is the largest picture the tests draw.
	static const unsigned window_width = 1280;
	static const unsigned window_height = 720;

private:
	std::unique_ptr<Kov::ScreenDisplay> display;
	std::unique_ptr<Kov::AppWindow> window;
	std::unique_ptr<Kov::OpenGLContext> context;
	std::unique_ptr<Kov::GLtk::Resources> resources;

public:
	UiPack();
	~UiPack();

	Kov::AppWindow &get_window() { return *window; }
	Kov::GLtk::Resources &get_resources() { return *resources; }
};

} // namespace KovTest

#endif

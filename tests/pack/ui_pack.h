// The bundled user interface loaded as the game loads it: the toolkit
// resources and the layouts of the pack's files, read in the game's order.
// They use the test program's OpenGL context; the layouts' roots are bound to
// a window of their own, which is never shown.
#ifndef KOV_TESTS_PACK_UI_PACK_H_
#define KOV_TESTS_PACK_UI_PACK_H_

#include <map>
#include <memory>
#include <string>

#include "kov/gltk/resources.h"
#include "kov/gltk/user_interface.h"
#include "kov/window/app_window.h"
#include "kov/window/screen_display.h"

namespace KovTest {

class UiPack
{
private:
	std::unique_ptr<Kov::ScreenDisplay> display;
	std::unique_ptr<Kov::AppWindow> window;
	std::unique_ptr<Kov::GLtk::Resources> resources;
	std::map<std::string, std::unique_ptr<Kov::GLtk::UserInterface>> layouts;

public:
	UiPack();
	~UiPack();

	Kov::AppWindow &get_window() { return *window; }
	Kov::GLtk::Resources &get_resources() { return *resources; }
	// Throws when the pack has no layout of that name.
	Kov::GLtk::UserInterface &get_layout(const std::string &);
};

} // namespace KovTest

#endif

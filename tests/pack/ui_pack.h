// The bundled user interface loaded as the game loads it: the toolkit
// resources and the layouts of the pack's files, read in the game's order.
// They use the test program's OpenGL context; the layouts' roots are bound to
// a window of their own, which is never shown.
#ifndef KOV_TESTS_PACK_UI_PACK_H_
#define KOV_TESTS_PACK_UI_PACK_H_

#include <map>
#include <memory>
#include <string>

#include "kov/gl/framebuffer_object.h"
#include "kov/gltk/resources.h"
#include "kov/gltk/root.h"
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

/* A framebuffer of its own to draw layouts into, so that pictures larger
than the test program's window can be drawn. */
class UiCanvas
{
private:
	std::unique_ptr<Kov::GL::RenderbufferObject> color;
	std::unique_ptr<Kov::GL::FramebufferObject> framebuffer;

public:
	UiCanvas(unsigned width, unsigned height);
	~UiCanvas();

	/* Binds the framebuffer and starts a picture of w x h pixels as the
	screens start theirs: cleared to black, blending on, no depth test, the
	root's coordinates spread over the picture.  False when the framebuffer
	cannot be drawn into. */
	bool begin(const Kov::GLtk::Root &, unsigned w, unsigned h);
};

} // namespace KovTest

#endif

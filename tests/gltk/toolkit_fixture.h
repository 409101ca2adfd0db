// What the toolkit tests build on: a bitmap font, a skin image with its
// graphics, styles for every widget class, and a probe widget that records
// the events it receives.
#ifndef KOV_TESTS_GLTK_TOOLKIT_FIXTURE_H_
#define KOV_TESTS_GLTK_TOOLKIT_FIXTURE_H_

#include <string>
#include <vector>

#include <memory>

#include "kov/gltk/resources.h"
#include "kov/gltk/widget.h"
#include "kov/window/opengl_context.h"
#include "tests/support/x_server.h"

namespace KovTest {

/* Adds the texture "font.tex" and the font "sans" (5x7 capitals, digits and
some punctuation; lower case shares the capitals' images): 16 pixels per font
unit, ascent 0.875, descent -0.125, advance 0.75. */
void add_test_font(Kov::GLtk::Resources &);

// Writes the skin image "skin.png" and returns the folder it is in.
std::string write_skin();

// Graphics of the skin and a style for every widget class, as resource text.
extern const char *const skin_text;

/* A font without texture ("f": 18 pixels per unit, ascent 0.75, descent -0.25,
'A' to 'Z' of advance 0.5) and a style without graphics for every class, so
that what does not draw needs no OpenGL. */
extern const char *const plain_text;

// Resources with the test font, the skin and the styles, the search folder
// pointing at the skin.
void load_test_skin(Kov::GLtk::Resources &);

// Loads resource text into the resources.
void load_resources(Kov::GLtk::Resources &, const std::string &text);

// A widget of class "probe" that writes one line per event into a log.
class Probe : public Kov::GLtk::Widget
{
public:
	std::string name;
	std::vector<std::string> &log;
	std::string text;
	bool grab_on_press = false;

	Probe(Kov::GLtk::Resources &, const std::string &name, std::vector<std::string> &log);

	void button_press(int, int, unsigned) override;
	void button_release(int, int, unsigned) override;
	void pointer_motion(int, int) override;
	void pointer_enter() override;
	void pointer_leave() override;
	void key_press(unsigned, unsigned, unsigned short) override;
	void key_release(unsigned, unsigned) override;
	void focus_in() override;
	void focus_out() override;
	const char *get_class() const override { return "probe"; }

	using Kov::GLtk::Widget::set_state;

protected:
	void render_special(const Kov::GLtk::Part &) const override;
};

/* An 800 by 600 window on the private X server with an OpenGL context of its
own and the test skin loaded on it; the shared test context is current again
afterwards. */
class ToolkitWindowTest : public XWindowTest
{
protected:
	std::unique_ptr<Kov::OpenGLContext> context;
	std::unique_ptr<Kov::GLtk::Resources> res;

	void SetUp() override;
	void TearDown() override;

	// Clears to a dark grey and sets a pixel-exact view of the window.
	void begin_frame();
	// Saves the window's picture under the name and returns its path.
	std::string save(const std::string &name);
	// Clicks with button 1 at a window pixel and pumps until it has arrived.
	void click(int x, int y);
};

// Whether a pixel of the back buffer differs from the background.
bool differs_from_background(int x, int y);

} // namespace KovTest

#endif

/*
 * Builds what the toolkit tests run on: a bitmap font whose texture is drawn in memory from glyph
 * tables, a skin image written to a file with the graphics and styles that slice it, a plain
 * resource text with no textures, a loader for resource text, the Probe widget that logs each
 * event, and the window fixture. load_test_skin needs a current OpenGL context. It resets the
 * view, writes the skin and sets the search folder before loading the skin text, and the graphics
 * in that text name "skin.png" relative to that folder. Each Probe handler appends one line to a
 * shared log: the probe's name, then the event, then its arguments. ToolkitWindowTest gives each
 * test a window with its own context, and it frees the resources before that context goes.
 */
#include "tests/gltk/toolkit_fixture.h"

#include <IL/il.h>

#include "kov/gl/texture_2d.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/part.h"
#include "kov/io/memory.h"
#include "kov/datafile/parser.h"
#include "kov/gl/matrix.h"
#include "kov/gl/state.h"
#include "kov/window/app_window.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_images.h"

using namespace Kov;

namespace KovTest {

namespace {

// code is the character code the glyph is stored under; in rows, '1' marks a lit texel.
struct GlyphImage
{
	unsigned code;
	// Rows top to bottom, five columns each.
	const char *rows[7];
};

// The position of an entry in this table is its cell index in the font texture.
const GlyphImage glyph_images[] = {
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'D', {"11100", "10010", "10001", "10001", "10001", "10010", "11100"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
    {'J', {"00111", "00010", "00010", "00010", "00010", "10010", "01100"}},
    {'K', {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {'N', {"10001", "10001", "11001", "10101", "10011", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'Q', {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    {'W', {"10001", "10001", "10001", "10101", "10101", "10101", "01010"}},
    {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
    {'Y', {"10001", "10001", "10001", "01010", "00100", "00100", "00100"}},
    {'Z', {"11111", "00001", "00010", "00100", "01000", "10000", "11111"}},
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'.', {"00000", "00000", "00000", "00000", "00000", "01100", "01100"}},
    {',', {"00000", "00000", "00000", "00000", "01100", "00100", "01000"}},
    {':', {"00000", "01100", "01100", "00000", "01100", "01100", "00000"}},
    {'-', {"00000", "00000", "00000", "11111", "00000", "00000", "00000"}},
    {'!', {"00100", "00100", "00100", "00100", "00100", "00000", "00100"}},
    {'?', {"01110", "10001", "00001", "00010", "00100", "00000", "00100"}},
    {'/', {"00000", "00001", "00010", "00100", "01000", "10000", "00000"}},
    {' ', {"00000", "00000", "00000", "00000", "00000", "00000", "00000"}},
};

// 16 cells of 8 texels make the 128 texels of one texture row; the 64 texel height holds 8 rows of
// cells.
const unsigned font_tex_w = 128;
const unsigned font_tex_h = 64;

// A cell of 6 by 8 texels per glyph, 16 cells to a row; the glyph's bottom
// row sits one texel above the cell's, on the baseline.
void cell_origin(unsigned index, unsigned &x, unsigned &y)
{
	// Cells are placed 8 texels apart: for example, index 17 starts at x 8, y 8.
	x = (index % 16) * 8;
	y = (index / 16) * 8;
}

// The skin: rectangles of a 64 by 32 image, each a border colour around a
// fill colour.
struct SkinRect
{
	// The position and size in the skin image, and the border's width in pixels.
	unsigned x, y, w, h, border;
	unsigned char edge[4];
	unsigned char fill[4];
};

// The rectangles line up with the slices in skin_text; for example, "btn" slices 16 0 16 16 with
// border 3, like the second entry.
const SkinRect skin_rects[] = {
    {0, 0, 16, 16, 4, {120, 160, 220, 255}, {30, 40, 70, 255}},     // frame
    {16, 0, 16, 16, 3, {150, 150, 165, 255}, {80, 80, 95, 255}},    // button
    {32, 0, 16, 16, 3, {200, 200, 215, 255}, {110, 110, 135, 255}}, // button hover
    {48, 0, 16, 16, 3, {130, 210, 130, 255}, {50, 120, 50, 255}},   // button active
    {0, 16, 16, 16, 2, {140, 140, 150, 255}, {15, 15, 25, 255}},    // field
    {16, 16, 2, 16, 0, {0, 0, 0, 0}, {250, 250, 250, 255}},         // cursor
    {24, 16, 8, 8, 1, {60, 30, 0, 255}, {235, 150, 40, 255}},       // knob
    {32, 16, 16, 16, 0, {0, 0, 0, 0}, {60, 90, 170, 255}},          // selection
    {48, 16, 16, 16, 3, {90, 220, 90, 255}, {30, 200, 30, 255}},    // lamp
    {24, 24, 8, 8, 1, {100, 100, 110, 255}, {45, 45, 55, 255}},     // track
};

} // namespace

void add_test_font(GLtk::Resources &res)
{
	std::string pixels(font_tex_w * font_tex_h * 4, '\0');
	std::string font_text = "default_size 16; ascent 0.875; descent -0.125; texture \"font.tex\";\n";
	unsigned index = 0;
	for(const GlyphImage &g : glyph_images)
	{
		unsigned cx, cy;
		cell_origin(index++, cx, cy);
		for(unsigned r = 0; r < 7; ++r)
			for(unsigned c = 0; c < 5; ++c)
			{
				// Texture rows count from the bottom, so glyph row 0 is written to texel row cy +
				// 7 and row 6 to cy + 1, and cell row cy stays empty. For index 0, row 0 and
				// column 0, the offset is (7 * 128 + 0) * 4 = 3584.
				std::size_t offset = (std::size_t(cy + 7 - r) * font_tex_w + cx + c) * 4;
				char value = (g.rows[r][c] == '1' ? '\xff' : '\0');
				// Every texel of the 5 by 7 box is white, and only alpha tells lit texels from
				// unlit ones, which then blend to nothing.
				pixels[offset] = pixels[offset + 1] = pixels[offset + 2] = '\xff';
				pixels[offset + 3] = value;
			}
		// tc turns a texel position into a fraction of the texture size; index 1 spans x from
		// 8/128 = 0.0625 to 14/128 = 0.109375.
		auto tc = [](unsigned v, unsigned size) { return std::to_string(float(v) / size); };
		std::string glyph = " { texcoords " + tc(cx, font_tex_w) + " " + tc(cy, font_tex_h) + " " +
		                    tc(cx + 6, font_tex_w) + " " + tc(cy + 8, font_tex_h) +
		                    "; size 0.75 1.0; offset 0.0 -0.125; advance 0.75; };\n";
		font_text += "glyph " + std::to_string(g.code) + glyph;
		// A lower case letter's code is its capital's code plus 32, and it reuses the capital's
		// texture box.
		if(g.code >= 'A' && g.code <= 'Z')
			font_text += "glyph " + std::to_string(g.code + 32) + glyph;
	}

	GL::Texture2D *tex = new GL::Texture2D;
	tex->storage(GL::RGBA, font_tex_w, font_tex_h, 0);
	tex->raw_image(pixels);
	// Nearest filtering keeps each texel a sharp block, without blending into its neighbours.
	tex->parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	tex->parameter(GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	// The texture is added before the font text is loaded, because that text refers to it by this
	// name.
	res.add<GL::Texture2D>("font.tex", tex);

	load_resources(res, "font \"sans\" { " + font_text + " };");
}

std::string write_skin()
{
	const unsigned w = 64, h = 32;
	std::vector<unsigned char> pixels(w * h * 4, 0);
	for(const SkinRect &r : skin_rects)
		for(unsigned y = 0; y < r.h; ++y)
			for(unsigned x = 0; x < r.w; ++x)
			{
				// When border is 0, r.w - r.border equals r.w and x never reaches it, so the whole
				// rectangle takes the fill colour; with border 4 of 16, columns 0 to 3 and 12 to
				// 15 take the edge colour.
				bool edge = (x < r.border || y < r.border || x >= r.w - r.border || y >= r.h - r.border);
				const unsigned char *c = (edge ? r.edge : r.fill);
				std::copy(c, c + 4, &pixels[((r.y + y) * w + r.x + x) * 4]);
			}
	// Only the folder is returned, because the skin text names the image relative to the search
	// folder.
	std::string path = write_image("skin.png", w, h, IL_RGBA, pixels);
	return path.substr(0, path.rfind('/'));
}

// Style names match the class names that widgets return from get_class, such as "probe" for Probe.
const char *const skin_text = R"(
graphic "frame" { texture "skin.png"; slice 0 0 16 16; border { top 4; right 4; bottom 4; left 4; }; };
graphic "btn" { texture "skin.png"; slice 16 0 16 16; border { top 3; right 3; bottom 3; left 3; }; };
graphic "btn_hover" { texture "skin.png"; slice 32 0 16 16; border { top 3; right 3; bottom 3; left 3; }; };
graphic "btn_active" { texture "skin.png"; slice 48 0 16 16; border { top 3; right 3; bottom 3; left 3; }; };
graphic "field" { texture "skin.png"; slice 0 16 16 16; border { top 2; right 2; bottom 2; left 2; }; };
graphic "cursor" { texture "skin.png"; slice 16 16 2 16; };
graphic "knob" { texture "skin.png"; slice 24 16 8 8; border { top 1; right 1; bottom 1; left 1; }; };
graphic "track" { texture "skin.png"; slice 24 24 8 8; border { top 1; right 1; bottom 1; left 1; }; };
graphic "selection" { texture "skin.png"; slice 33 17 14 14; };
graphic "lamp" { texture "skin.png"; slice 48 16 16 16; border { top 3; right 3; bottom 3; left 3; }; };
style "panel" { part { graphic NORMAL "frame"; }; special "children" { }; };
style "panel-bare" { special "children" { }; };
style "root" { special "children" { }; };
style "probe-text" { font_color 1.0 0.9 0.3; special "text" { align 0.5 0.5; fill 0.0 0.0; }; };
style "probe" { font_color 1.0 0.9 0.3; part { graphic NORMAL "btn"; graphic HOVER "btn_hover"; graphic ACTIVE "btn_active"; }; special "text" { align 0.5 0.5; fill 0.0 0.0; }; };
style "label" { special "text" { align 0.0 0.5; fill 0.0 0.0; margin { left 4; }; }; };
style "button" { part { graphic NORMAL "btn"; graphic HOVER "btn_hover"; graphic ACTIVE "btn_active"; }; special "text" { align 0.5 0.5; fill 0.0 0.0; }; };
style "toggle" { part { graphic NORMAL "btn"; graphic ACTIVE "btn_active"; }; special "text" { align 0.5 0.5; fill 0.0 0.0; }; };
style "indicator" { part { graphic NORMAL "btn"; graphic ACTIVE "lamp"; }; };
style "entry" { part { graphic NORMAL "field"; }; special "text" { align 0.0 0.5; fill 0.0 0.0; margin { left 4; right 4; }; }; special "cursor" { graphic FOCUS "cursor"; size 2 20; align 0.0 0.5; fill 0.0 0.0; margin { left 4; right 4; }; }; };
style "hslider" { part { graphic NORMAL "track"; size 1 6; fill 1.0 0.0; align 0.0 0.5; }; special "slider" { graphic NORMAL "knob"; size 12 20; fill 0.0 0.0; align 0.0 0.5; }; };
style "vslider" { part { graphic NORMAL "track"; size 6 1; fill 0.0 1.0; align 0.5 0.0; }; special "slider" { graphic NORMAL "knob"; size 12 12; fill 0.0 0.0; align 0.5 0.0; }; };
style "list" { part { graphic NORMAL "field"; }; special "selection" { graphic NORMAL "selection"; fill 1.0 1.0; margin { left 2; right 16; }; }; special "items" { fill 0.0 0.0; margin { top 2; bottom 2; left 4; right 16; }; }; special "slider" { size 14 1; fill 0.0 1.0; align 1.0 0.0; margin { top 2; bottom 2; right 1; }; }; };
style "dropdown" { part { graphic NORMAL "field"; graphic ACTIVE "btn_active"; }; special "text" { align 0.0 0.5; fill 0.0 0.0; margin { left 4; }; }; special "list" { }; };
style "table" { part { graphic NORMAL "field"; }; special "cells" { align 0.0 0.5; fill 0.0 0.0; margin { left 4; }; }; };
)";

// There are no textures and no graphics, and glyphs 65 to 70 have only an advance. The slider knob
// of 10 by 10 is what the slider tests count on, with 100 pixels of a 110 pixel track spanning the
// range.
const char *const plain_text = R"(
font "f" { default_size 18; ascent 0.75; descent -0.25;
	glyph 65 { advance 0.5; }; glyph 66 { advance 0.5; }; glyph 67 { advance 0.5; }; glyph 68 { advance 0.5; };
	glyph 69 { advance 0.5; }; glyph 70 { advance 0.5; }; };
style "panel" { special "children" { }; };
style "panel-blind" { };
style "root" { special "children" { }; };
style "probe" { };
style "probe-big" { };
style "label" { special "text" { }; };
style "button" { special "text" { }; };
style "toggle" { special "text" { }; };
style "indicator" { };
style "entry" { special "text" { }; };
style "hslider" { special "slider" { size 10 10; }; };
style "vslider" { special "slider" { size 10 10; }; };
style "list" { special "items" { margin { top 5; bottom 5; right 12; }; }; special "slider" { size 12 1; fill 0 1; align 1 0; }; };
style "dropdown" { special "text" { }; special "list" { }; };
style "table" { special "cells" { }; };
)";

void load_resources(GLtk::Resources &res, const std::string &text)
{
	IO::Memory mem(text.data(), text.size());
	// The name "test.data" is what starts each location line in the load errors that the tests
	// expect.
	DataFile::Parser parser(mem, "test.data");
	GLtk::Resources::Loader loader(res);
	loader.load(parser);
}

void load_test_skin(GLtk::Resources &res)
{
	reset_view();
	// The search folder must be set before skin_text is loaded, because its graphics name
	// "skin.png" relative to that folder.
	res.set_path(write_skin());
	// The font is added before the styles, so "sans" is the first font loaded and becomes the
	// default that the styles use.
	add_test_font(res);
	load_resources(res, skin_text);
}

Probe::Probe(GLtk::Resources &res, const std::string &n, std::vector<std::string> &l):
	Widget(res),
	name(n),
	log(l)
{
	// update_style is called here rather than left to Widget's constructor: a virtual call made
	// during Widget's construction would reach Widget's get_class and not this class's "probe".
	update_style();
}

void Probe::button_press(int x, int y, unsigned b)
{
	log.push_back(name + " press " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(b));
	// Without a parent there is no grab, and the press is only logged.
	if(grab_on_press && parent)
		parent->grab_pointer(*this);
}

void Probe::button_release(int x, int y, unsigned b)
{
	log.push_back(name + " release " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(b));
}

void Probe::pointer_motion(int x, int y)
{
	log.push_back(name + " motion " + std::to_string(x) + " " + std::to_string(y));
}

void Probe::pointer_enter()
{
	// Widget's own handling runs before the line is logged.
	Widget::pointer_enter();
	log.push_back(name + " enter");
}

void Probe::pointer_leave()
{
	Widget::pointer_leave();
	log.push_back(name + " leave");
}

void Probe::key_press(unsigned key, unsigned, unsigned short c)
{
	// The character is logged as a number; the second argument is not logged.
	log.push_back(name + " key " + std::to_string(key) + " " + std::to_string(c));
}

void Probe::key_release(unsigned key, unsigned)
{
	log.push_back(name + " key_release " + std::to_string(key));
}

void Probe::focus_in()
{
	Widget::focus_in();
	log.push_back(name + " focus_in");
}

void Probe::focus_out()
{
	Widget::focus_out();
	log.push_back(name + " focus_out");
}

void Probe::render_special(const GLtk::Part &part) const
{
	// Only the "text" special is drawn, using the probe's text; other specials draw nothing.
	if(part.get_name() == "text")
		render_text(part, text);
}

void ToolkitWindowTest::SetUp()
{
	XWindowTest::SetUp();
	// When the base fixture skips, no window is opened and no context is made.
	if(IsSkipped())
		return;
	open_window();
	Kov::OpenGLContextOptions options;
	options.alpha = true;
	context.reset(new Kov::OpenGLContext(*window, options));
	// The resources are created after the new context is current, so the skin's textures belong to
	// it.
	res.reset(new GLtk::Resources);
	load_test_skin(*res);
}

void ToolkitWindowTest::TearDown()
{
	// Textures go while their context is still current.
	res.reset();
	context.reset();
	XWindowTest::TearDown();
	// The shared test context is made current again once the window is gone.
	restore_context();
}

namespace {

// The colour that begin_frame clears to, and that differs_from_background compares against.
const Pixel background = {40, 40, 48, 255};

} // namespace

void ToolkitWindowTest::begin_frame()
{
	const Kov::AppWindowOptions &opts = window->get_options();
	glViewport(0, 0, opts.width, opts.height);
	GL::matrix_mode(GL_PROJECTION);
	GL::load_identity();
	// The origin is at the bottom left with one unit per pixel, matching the bottom-up y of
	// Geometry.
	GL::ortho_bottomleft(opts.width, opts.height);
	GL::matrix_mode(GL_MODELVIEW);
	GL::load_identity();
	glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	GL::disable(GL_DEPTH_TEST);
	GL::enable(GL_BLEND);
	// Blending by source alpha makes the unlit, zero-alpha texels of the font invisible.
	GL::blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

std::string ToolkitWindowTest::save(const std::string &name)
{
	// glFinish makes sure all drawing is done before the pixels are read back.
	glFinish();
	const Kov::AppWindowOptions &opts = window->get_options();
	return save_screenshot(name, opts.width, opts.height);
}

void ToolkitWindowTest::click(int x, int y)
{
	int x0, y0;
	// The window pixel is moved by the window's screen origin before the pointer is moved there.
	window_origin(x0, y0);
	move_pointer(x0 + x, y0 + y);
	fake_button(1, true);
	fake_button(1, false);
	settle();
	settle();
}

bool differs_from_background(int x, int y)
{
	// The comparison covers all four channels, alpha included.
	return !(read_pixel(x, y) == background);
}

} // namespace KovTest

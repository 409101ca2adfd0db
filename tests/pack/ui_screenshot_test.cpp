// Pictures of the bundled user interface for a person to look at: every
// layout and every screen of the menus, filled with typical contents and
// drawn as the game draws them, at 800 x 600 and at 1280 x 720.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "game/app/file_error.h"
#include "kov/gl/texture.h"
#include "kov/gltk/button.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/entry.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/root.h"
#include "kov/gltk/slider.h"
#include "kov/gltk/table.h"
#include "kov/gltk/style.h"
#include "kov/gltk/toggle.h"
#include "game/world/splash_text.h"
#include "tests/pack/ui_pack.h"
#include "tests/support/screenshot.h"

using namespace Kov::GLtk;

namespace {

// Each shot is drawn and saved once per entry here.
const struct
{
	unsigned w, h;
} sizes[] = { { 800, 600 }, { 1280, 720 } };

class UiScreenshotTest: public testing::Test
{
protected:
	static std::unique_ptr<KovTest::UiPack> pack;
	// The pictures are drawn off screen, in a framebuffer as large as the largest.
	static std::unique_ptr<KovTest::UiCanvas> canvas;

	// The pack is created before the canvas, and TearDownTestSuite releases them in the reverse
	// order.
	static void SetUpTestSuite()
	{
		pack.reset(new KovTest::UiPack);
		canvas.reset(new KovTest::UiCanvas(1280, 720));
	}

	static void TearDownTestSuite()
	{
		canvas.reset();
		pack.reset();
	}

	// What lies under the user interface: a dark play field with rows of
	// bricks for the play state, a grid for the editor, nothing for the menus.
	enum Scene { NONE, BRICKS, GRID };

	/* Draws a layout as the screens do and saves it as ui_<name>_<w>x<h>; the
	overlay, if any, is drawn over it in the layout's coordinates. */
	static void shoot(const std::string &layout, const std::string &name, Scene scene,
		const std::function<void()> &overlay = std::function<void()>())
	{
		// The root is fetched once; each size below draws the same widgets.
		const Root &root = pack->get_layout(layout).get_root();
		for(const auto &s: sizes)
		{
			// ASSERT in a void helper returns only from shoot, skipping the remaining sizes, and
			// the calling test goes on.
			ASSERT_TRUE(canvas->begin(root, s.w, s.h));
			// The scene is drawn first so that the interface blends over it.
			draw_scene(scene);
			// The scene leaves the current colour at its last vertex colour; resetting it to
			// opaque white lets the root draw in its own colours.
			glColor4f(1, 1, 1, 1);
			root.render();
			if(overlay)
				overlay();
			Kov::GL::Texture::unbind();
			// For example, name "game" at the first size is saved as ui_game_800x600.
			KovTest::save_screenshot("ui_"+name+"_"+std::to_string(s.w)+"x"+std::to_string(s.h), s.w, s.h);
		}
	}

	// Coordinates are always in the layout's 800 x 600 space, whatever the picture size, because
	// begin spreads the root's coordinates over the picture.
	static void draw_scene(Scene scene)
	{
		// With NONE, no GL call is made and the picture stays as begin cleared it.
		if(scene==NONE)
			return;
		Kov::GL::Texture::unbind();
		// One GL_QUADS batch holds the background and every brick. quad only emits vertices, so it
		// must be called between glBegin and glEnd.
		glBegin(GL_QUADS);
		glColor3f(0.063f, 0.078f, 0.122f);
		quad(0, 0, 800, 600);
		if(scene==BRICKS)
		{
			static const float colors[][3] = { { 0.9f, 0.24f, 0.24f }, { 0.94f, 0.55f, 0.16f }, { 0.94f, 0.78f, 0.2f },
				{ 0.27f, 0.78f, 0.35f }, { 0.24f, 0.78f, 0.86f }, { 0.27f, 0.43f, 0.94f }, { 0.63f, 0.31f, 0.9f } };
			// 7 rows of 15 bricks, each 36 wide on a 40 step, leaving 4-pixel gaps. Columns run
			// from x 102 to 102+14*40+36 = 698, and rows from y 330 to 330+6*26+22 = 508. Row r
			// takes colors[r].
			for(int r=0; r<7; ++r)
				for(int c=0; c<15; ++c)
				{
					glColor3fv(colors[r]);
					quad(102+c*40, 330+r*26, 36, 22);
				}
			glColor3f(0.75f, 0.78f, 0.85f);
			quad(350, 40, 100, 14);
		}
		glEnd();
		// Lines need a batch of their own, so the grid starts after the quads' glEnd. A 30-pixel
		// step gives 22 vertical lines from x 150 to 780 and 19 horizontal ones from y 40 to 580.
		if(scene==GRID)
		{
			glBegin(GL_LINES);
			glColor3f(0, 1, 0);
			for(int x=150; x<=780; x+=30)
			{
				glVertex2i(x, 40);
				glVertex2i(x, 580);
			}
			for(int y=40; y<=580; y+=30)
			{
				glVertex2i(150, y);
				glVertex2i(780, y);
			}
			glEnd();
		}
	}

	// Emits the four corners in order around the rectangle; a GL_QUADS batch must already be open.
	static void quad(int x, int y, int w, int h)
	{
		glVertex2i(x, y);
		glVertex2i(x+w, y);
		glVertex2i(x+w, y+h);
		glVertex2i(x, y+h);
	}

	// Throws, as get_layout and get_widget do, when the name is unknown.
	template<typename W>
	static W &widget(const std::string &layout, const std::string &name)
	{
		return pack->get_layout(layout).get_widget<W>(name);
	}

	// Gives widgets of one class the texts the game would set.
	template<typename W>
	static void set_texts(const std::string &layout, const std::vector<std::pair<std::string, std::string>> &texts)
	{
		for(const auto &t: texts)
			widget<W>(layout, t.first).set_text(t.second);
	}
};

std::unique_ptr<KovTest::UiPack> UiScreenshotTest::pack;
std::unique_ptr<KovTest::UiCanvas> UiScreenshotTest::canvas;

} // namespace

TEST_F(UiScreenshotTest, PlayState)
{
	set_texts<Label>("game", { { "lbl_score", "128450" }, { "lbl_level", "Castle walls (4 of 12)" },
		{ "lbl_lives", "Lives: 5" }, { "lbl_framerate", "Frametime: 16.667ms" },
		{ "lbl_tickperf", "Coll/Step/Rend: 12%/31%/57%" }, { "lbl_objects", "Objects: 143" },
		{ "lbl_contacts", "Contacts: 37" } });
	Panel &perf = widget<Panel>("game", "pnl_perfdata");
	// The panel is hidden again after the shot, because the shared pack carries widget state into
	// later tests.
	perf.set_visible(true);
	shoot("game", "game", BRICKS);
	perf.set_visible(false);
}

// The play state's big messages: the picture darkened, the text centred at
// twice the splash font's size, in the colours the play state gives them.
TEST_F(UiScreenshotTest, SplashTexts)
{
	const Kov::GL::Font &font = pack->get_resources().get<Style>("splash")->get_font();
	static const struct
	{
		const char *name;
		const char *text;
		float color[4];
	} splashes[] = { { "clear", "CLEAR!", { 0.7f, 0.8f, 1.0f, 1.0f } },
		{ "game_over", "GAME OVER", { 1.0f, 0.2f, 0.0f, 1.0f } }, { "paused", "PAUSED", { 1, 1, 1, 1 } } };
	for(const auto &s: splashes)
	{
		SplashText splash(s.text, font);
		splash.set_color(s.color[0], s.color[1], s.color[2], s.color[3]);
		splash.tick(Kov::Time::sec);
		// The lambda captures splash and font by reference. That is valid because shoot runs it
		// before returning, while this loop iteration is still alive.
		shoot("game", std::string("game_splash_")+s.name, BRICKS, [&] {
			Kov::GL::Texture::unbind();
			// Half-transparent black over the whole layout darkens the scene and the interface
			// beneath the text; begin has turned blending on.
			glColor4f(0, 0, 0, 0.5f);
			glBegin(GL_QUADS);
			quad(0, 0, 800, 600);
			glEnd();
			glPushMatrix();
			// Moves to the layout's centre, so the splash is drawn around 400, 300.
			glTranslatef(400, 300, 0);
			// For example, a default size of 20 gives a scale of 40 on every axis.
			float scale = 2*font.get_default_size();
			glScalef(scale, scale, scale);
			splash.render();
			glPopMatrix();
		});
	}
}

// The award panel as the award screen grows and fills it.
TEST_F(UiScreenshotTest, AwardScreen)
{
	Panel &panel = widget<Panel>("game", "pnl_awards");
	Label &total = widget<Label>("game", "lbl_total_score");
	const Geometry name = widget<Label>("game", "lbl_award_name").get_geometry();
	const Geometry number = total.get_geometry();
	const Geometry saved = panel.get_geometry();
	static const std::vector<std::pair<const char *, const char *>> awards = {
		{ "Collector (85%)", "850" }, { "Immortal", "0" }, { "Juggler (3)", "300" } };
	// The panel grows by one name row per award: with name.h of 25, three awards add 75.
	panel.set_size(saved.w, saved.h+awards.size()*name.h);
	// Rows start three name heights from the award name's y and step by 25 per award. With name.y
	// 100 and name.h 25 they sit at 175, 150 and 125.
	int y = name.y+awards.size()*name.h;
	// The vector owns the extra labels, while the panel is given references, so they must outlive
	// the shot.
	std::vector<std::unique_ptr<Label>> labels;
	for(const auto &a: awards)
	{
		labels.emplace_back(new Label(pack->get_resources(), a.first));
		labels.back()->set_geometry(Geometry(name.x, y, name.w, name.h));
		panel.add(*labels.back());
		labels.emplace_back(new Label(pack->get_resources(), a.second));
		labels.back()->set_style("number");
		labels.back()->set_geometry(Geometry(number.x, y, number.w, number.h));
		panel.add(*labels.back());
		y -= 25;
	}
	total.set_text("129600");

	panel.set_visible(true);
	shoot("game", "game_awards", BRICKS);
	panel.set_visible(false);

	// The extra labels are released and the panel's saved geometry is put back for later tests.
	labels.clear();
	panel.set_geometry(saved);
}

TEST_F(UiScreenshotTest, Menus)
{
	static const char *const titles[] = { "First light", "Open doors", "Hard shell", "Bonus rain", "Chain reaction",
		"Linked balls", "Low gravity", "Tilted rows", "Layers", "Castle walls", "Spiral", "Storm", "Grand finale",
		"Night arena", "Pinball", "Zigzag", "The gate", "Fortress", "Last stand", "Bonus round" };
	List &levels = widget<List>("frontend", "lst_levels");
	for(const char *t: titles)
		levels.append(t);
	levels.set_selected(2);

	List &boards = widget<List>("frontend", "lst_highscore_levels");
	boards.append("--- Series ---");
	boards.append("first steps");
	boards.append("--- Levels ---");
	for(const char *t: titles)
		boards.append(t);
	boards.set_selected(3);
	Table &table = widget<Table>("frontend", "tbl_highscores");
	static const char *const scores[][4] = { { "24800", "-", "Player", "2026-12-14" },
		{ "19350", "-", "Player", "2026-12-13" }, { "9100", "-", "Player", "2026-12-10" } };
	for(unsigned r=0; r<3; ++r)
		for(unsigned c=0; c<4; ++c)
			table.set_cell_text(r, c, scores[r][c]);

	Dropdown &resolution = widget<Dropdown>("frontend", "drp_resolution");
	for(const char *r: { "640x480", "800x600", "1024x768", "1280x720", "1920x1080" })
		resolution.append(r);
	resolution.set_selected(1);
	widget<Dropdown>("frontend", "drp_difficulty").set_selected(1);
	widget<Dropdown>("frontend", "drp_physics_quality").set_selected(2);
	for(const char *t: { "tgl_vertex_buffers", "tgl_use_shaders", "tgl_glow", "tgl_reflection", "tgl_shadows",
			"tgl_explosions", "tgl_optimize_physics", "tgl_music_enabled", "tgl_sfx_enabled" })
		widget<Toggle>("frontend", t).set_value(true);
	static const std::vector<std::pair<const char *, double>> sliders = { { "sld_shadow_quality", 9 },
		{ "sld_speed", 6 }, { "sld_sensitivity", 7 }, { "sld_music_volume", 100 }, { "sld_sfx_volume", 80 } };
	for(const auto &s: sliders)
		widget<Slider>("frontend", s.first).set_value(s.second);
	set_texts<Button>("frontend", { { "btn_control_move_left", "Keyboard: Left" },
		{ "btn_control_move_right", "Keyboard: Right" }, { "btn_control_flip_left", "Keyboard: x" },
		{ "btn_control_flip_right", "Keyboard: z" }, { "btn_control_turbo", "Keyboard: Shift_L" },
		{ "btn_control_pause", "Keyboard: Pause" } });
	widget<Label>("frontend", "lbl_control_name").set_text("flip_left");
	widget<Label>("frontend", "lbl_save_error")
	    .set_text(describe_file_error(Kov::FS::Path("/home/player/.local/share/kalvoro/conf"),
	                                  "A component exists and is not a directory"));

	// One screen at a time over the backdrop, as the menu state shows them.
	const Root &root = pack->get_layout("frontend").get_root();
	// Every Panel child of the root except the backdrop counts as one menu screen.
	std::vector<Widget *> screens;
	for(Widget *w: root.get_children())
		if(dynamic_cast<Panel *>(w) && w!=&widget<Panel>("frontend", "pnl_backdrop"))
			screens.push_back(w);
	ASSERT_GE(screens.size(), 6u);
	// Visibility is saved here and restored at the end, since the shared pack keeps it for later
	// tests.
	std::vector<bool> shown;
	for(Widget *w: screens)
		shown.push_back(w->is_visible());
	for(Widget *s: screens)
	{
		// Exactly one screen is visible at a time.
		for(Widget *w: screens)
			w->set_visible(w==s);
		std::string name;
		// The screen's name is found by comparing addresses; substr(4) drops "pnl_". A screen
		// missing from this list leaves the name empty, and the ASSERT below fails.
		for(const char *n: { "pnl_mainmenu", "pnl_levels", "pnl_series", "pnl_highscores", "pnl_settings",
				"pnl_settings_graphics", "pnl_settings_game", "pnl_settings_sound", "pnl_settings_controls",
				"pnl_capture_control", "pnl_save_error" })
			if(&widget<Panel>("frontend", n)==s)
				name = std::string(n).substr(4);
		ASSERT_FALSE(name.empty());
		shoot("frontend", "frontend_"+name, NONE);
	}
	for(std::size_t i=0; i<screens.size(); ++i)
		screens[i]->set_visible(shown[i]);
}

TEST_F(UiScreenshotTest, Editor)
{
	Dropdown &types = widget<Dropdown>("editor", "drp_brick_types");
	for(const char *t: { "bumper", "explosive", "normal", "steel bar", "tough cube" })
		types.append(t);
	types.set_selected(2);
	Dropdown &colors = widget<Dropdown>("editor", "drp_brick_colors");
	for(const char *c: { "random", "blue", "green", "red" })
		colors.append(c);
	colors.set_selected(0);
	// Open, as a click opens it: its list lies over the buttons below.
	colors.button_press(5, 5, 1);
	shoot("editor", "editor", GRID);
	colors.button_press(5, 200, 1);

	List &files = widget<List>("editor", "lst_files");
	for(const char *f: { "castle", "my level", "spiral" })
		files.append(f);
	files.set_selected(1);
	widget<Entry>("editor", "ent_filename").set_text("my level");
	widget<Label>("editor", "lbl_filesel_title").set_text("Save level");
	Panel &filesel = widget<Panel>("editor", "pnl_filesel");
	filesel.set_visible(true);
	filesel.set_input_focus(&widget<Entry>("editor", "ent_filename"));
	shoot("editor", "editor_filesel", GRID);
	filesel.set_visible(false);

	set_texts<Entry>("editor", { { "ent_width", "20" }, { "ent_height", "15" }, { "ent_title", "My first level" } });
	Panel &properties = widget<Panel>("editor", "pnl_properties");
	properties.set_visible(true);
	shoot("editor", "editor_properties", GRID);
	properties.set_visible(false);
}

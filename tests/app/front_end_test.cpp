// The menus run in-process with the bundled layout and skin, driven by
// pointer and key input on a private X server.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "game/app/editor.h"
#include "game/app/front_end.h"
#include "game/app/game.h"
#include "game/app/kalvoro.h"
#include "game/world/level.h"
#include "game/world/series.h"
#include "kov/core/exception.h"
#include "kov/datafile/parser.h"
#include "kov/gltk/button.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/slider.h"
#include "kov/gltk/table.h"
#include "kov/gltk/toggle.h"
#include "kov/gltk/user_interface.h"
#include "kov/input/hub.h"
#include "kov/io/buffered.h"
#include "kov/io/file.h"
#include "kov/window/app_window.h"
#include "tests/io/temp_dir.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"
#include "tests/support/widget_place.h"
#include "tests/support/x_server.h"

namespace GLtk = Kov::GLtk;
using KovTest::error_of;

namespace {

const std::string pack_dir = std::string(KOV_TEST_DATA_DIR)+"/../../data/data";

// Reads the pack's "userinterface" blocks into the game's resources.
class LayoutLoader: public Kov::DataFile::Loader
{
private:
	Kov::GLtk::Resources &ui_resources;
	::Resources &resources;
	Kov::AppWindow &window;

public:
	LayoutLoader(::Resources &r, Kov::AppWindow &w):
		ui_resources(r.get_ui_resources()),
		resources(r),
		window(w)
	{
		add("userinterface", &LayoutLoader::userinterface);
	}

private:
	void userinterface(const std::string &name)
	{
		std::unique_ptr<GLtk::UserInterface> ui(new GLtk::UserInterface(ui_resources, window));
		GLtk::UserInterface::Loader loader(*ui);
		load_sub(loader);
		resources.add(name, ui.get());
		ui.release();
	}
};

void load_layout(Kalvoro &app, const std::string &path)
{
	if(app.get_resources().contains("frontend"))
		return;
	Kov::IO::File file(path, Kov::IO::READ);
	Kov::IO::Buffered buffered(file, 8192);
	Kov::DataFile::Parser parser(buffered, path);
	LayoutLoader loader(app.get_resources(), app.get_window());
	loader.load(parser);
}

class MenuKalvoro: public Kalvoro
{
public:
	std::string layout = pack_dir+"/31_ui_frontend.data";
	// Adds to the resources before the menus are built.
	std::function<void(::Resources &)> fill;

	MenuKalvoro(): Kalvoro(1, const_cast<char **>(argv)) { }

	using Kalvoro::tick;

protected:
	static constexpr const char *argv[] = { "kalvoro", nullptr };

	::State *create_first_state() override
	{
		load_layout(*this, layout);
		if(fill)
			fill(get_resources());
		return Kalvoro::create_first_state();
	}
};

class MenuTest: public KovTest::XWindowTest
{
protected:
	TempDir dir;
	std::filesystem::path old_cwd;
	std::unique_ptr<MenuKalvoro> app;

	void SetUp() override
	{
		XWindowTest::SetUp();
		old_cwd = std::filesystem::current_path();
		std::filesystem::current_path(dir.str());
		setenv("XDG_DATA_HOME", (dir/"user").c_str(), 1);
		std::filesystem::create_directory("data");
		// The toolkit's part of the pack; the layout itself comes from the
		// test, see MenuKalvoro.
		for(const char *name: { "00_fonts.data", "10_skin.data", "20_styles.data", "fonts", "skin" })
			std::filesystem::create_symlink(pack_dir+"/"+name, std::string("data/")+name);
	}

	void TearDown() override
	{
		stop();
		std::filesystem::current_path(old_cwd);
		XWindowTest::TearDown();
	}

	void stop()
	{
		app.reset();
	}

	void start()
	{
		app.reset(new MenuKalvoro);
		app->start();
	}

	FrontEnd &menus() { return *static_cast<FrontEnd *>(app->get_states().front()); }
	GLtk::UserInterface &ui() { return *app->get_resources().get<GLtk::UserInterface>("frontend"); }
	template<typename W>
	W &widget(const std::string &name) { return ui().get_widget<W>(name); }
	const GLtk::Panel *open_panel() { return menus().get_panels().empty() ? nullptr : menus().get_panels().back(); }

	void frames(unsigned n = 4)
	{
		for(unsigned i = 0; i<n; ++i)
		{
			XSync(user, False);
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
			app->tick();
		}
	}

	// A point of a widget, in its own coordinates, on the screen (y down).
	void screen_point(const GLtk::Widget &w, int dx, int dy, int &x, int &y)
	{
		const GLtk::Geometry at = KovTest::in_layout(w, GLtk::Geometry(dx, dy, 1, 1));
		int ox;
		int oy;
		::Window child;
		XTranslateCoordinates(user, app->get_window().get_handle(), DefaultRootWindow(user), 0, 0, &ox, &oy, &child);
		// The root stretches its own size over the window.
		const GLtk::Geometry &rg = ui().get_root().get_geometry();
		x = ox+at.x*static_cast<int>(app->get_window_width())/static_cast<int>(rg.w);
		y = oy+(static_cast<int>(rg.h)-1-at.y)*static_cast<int>(app->get_window_height())/static_cast<int>(rg.h);
	}

	void click_at(const GLtk::Widget &w, int dx, int dy)
	{
		int x;
		int y;
		screen_point(w, dx, dy, x, y);
		move_pointer(x, y);
		frames(2);
		fake_button(1, true);
		frames(2);
		fake_button(1, false);
		frames(2);
	}

	void click(const std::string &name)
	{
		const GLtk::Widget &w = widget<GLtk::Widget>(name);
		click_at(w, w.get_geometry().w/2, w.get_geometry().h/2);
	}

	// A click on Quit, then the loop, which ends in the frame of the click.
	int quit_by_click()
	{
		int x;
		int y;
		screen_point(widget<GLtk::Widget>("btn_quit"), 20, 20, x, y);
		move_pointer(x, y);
		fake_button(1, true);
		fake_button(1, false);
		XSync(user, False);
		return app->loop();
	}

	void screenshot(const std::string &name)
	{
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		menus().render();
		KovTest::save_screenshot("menus_"+name, app->get_window_width(), app->get_window_height());
	}
};

TEST_F(MenuTest, PanelsOpenAndCloseByClicksAndQuitEndsWithZero)
{
	start();
	ASSERT_EQ(1u, app->get_states().size());
	EXPECT_EQ(&widget<GLtk::Panel>("pnl_mainmenu"), open_panel());
	// The layout decides what shows first: only the main menu.
	EXPECT_TRUE(widget<GLtk::Panel>("pnl_mainmenu").is_visible());
	EXPECT_FALSE(widget<GLtk::Panel>("pnl_settings").is_visible());
	screenshot("main");

	// Each button of the table opens its panel over the one before; "back"
	// returns to it.
	struct Step
	{
		const char *button;
		const char *panel;
	};
	const Step steps[] = {
		{ "btn_play_level", "pnl_levels" }, { "btn_levels_back", "pnl_mainmenu" },
		{ "btn_play_series", "pnl_series" }, { "btn_series_back", "pnl_mainmenu" },
		{ "btn_highscores", "pnl_highscores" }, { "btn_highscores_back", "pnl_mainmenu" },
		{ "btn_settings", "pnl_settings" },
		{ "btn_settings_graphics", "pnl_settings_graphics" }, { "btn_graphics_back", "pnl_settings" },
		{ "btn_settings_game", "pnl_settings_game" }, { "btn_game_back", "pnl_settings" },
		{ "btn_settings_sound", "pnl_settings_sound" }, { "btn_sound_back", "pnl_settings" },
		{ "btn_settings_controls", "pnl_settings_controls" }, { "btn_controls_back", "pnl_settings" },
		{ "btn_settings_back", "pnl_mainmenu" },
	};
	for(const Step &s: steps)
	{
		SCOPED_TRACE(s.button);
		click(s.button);
		ASSERT_EQ(&widget<GLtk::Panel>(s.panel), open_panel());
		for(const char *other: { "pnl_mainmenu", "pnl_levels", "pnl_series", "pnl_highscores", "pnl_settings",
		                         "pnl_settings_graphics", "pnl_settings_game", "pnl_settings_sound",
		                         "pnl_settings_controls" })
			EXPECT_EQ(other==std::string(s.panel), widget<GLtk::Panel>(other).is_visible()) << other;
		if(std::string(s.button).find("back")==std::string::npos && s.panel!=std::string("pnl_settings"))
			screenshot(std::string(s.panel).substr(4));
		else if(s.button==std::string("btn_settings"))
			screenshot("settings");
	}
	EXPECT_EQ(1u, menus().get_panels().size());

	// A covered menu hides its root and takes no input.
	menus().deactivate();
	EXPECT_FALSE(ui().get_root().is_visible());
	click("btn_settings");
	EXPECT_EQ(1u, menus().get_panels().size());
	menus().activate();
	EXPECT_TRUE(ui().get_root().is_visible());

	EXPECT_EQ(0, quit_by_click());
	EXPECT_TRUE(app->get_states().empty());
}

} // namespace

namespace {

TEST_F(MenuTest, SettingsChangeByClicksAndKeysAndSurviveARestart)
{
	// The server offers these beside its own 1280x1024; 800x600, the size
	// the game opens at, is not among them.
	add_server_mode(1024, 768);
	add_server_mode(640, 480);
	std::filesystem::create_directory("music");
	std::filesystem::copy_file(KOV_TEST_DATA_DIR "/tone.ogg", "music/tone.ogg");
	start();
	Settings &settings = app->get_settings();
	ASSERT_TRUE(app->get_music().is_playing());

	click("btn_settings");
	click("btn_settings_sound");
	click("tgl_music_enabled");
	EXPECT_FALSE(settings.music_enabled);
	EXPECT_FALSE(app->get_music().is_playing());

	// The knob starts at the right end (volume 100); dragged to the left.
	GLtk::Slider &volume = widget<GLtk::Slider>("sld_music_volume");
	const GLtk::Geometry &vg = volume.get_geometry();
	int x;
	int y;
	screen_point(volume, vg.w-4, vg.h/2, x, y);
	move_pointer(x, y);
	frames(2);
	fake_button(1, true);
	frames(2);
	move_pointer(x-vg.w/2, y);
	frames(2);
	fake_button(1, false);
	frames(2);
	EXPECT_LT(volume.get_value(), 70);
	EXPECT_GT(volume.get_value(), 30);
	EXPECT_EQ(static_cast<unsigned>(volume.get_value()), settings.music_volume);
	screenshot("settings_sound_changed");
	click("btn_sound_back");

	// The dropdown lists every size once, by width; the configured size is
	// not one of them, so nothing is chosen yet.
	click("btn_settings_graphics");
	GLtk::Dropdown &sizes = widget<GLtk::Dropdown>("drp_resolution");
	const GLtk::List &popup = sizes.get_list();
	ASSERT_EQ(3u, popup.get_n_items());
	EXPECT_EQ("640x480", popup.get_item(0));
	EXPECT_EQ("1024x768", popup.get_item(1));
	EXPECT_EQ("1280x1024", popup.get_item(2));
	EXPECT_EQ(-1, sizes.get_selected_index());
	click("drp_resolution");
	ASSERT_TRUE(sizes.is_open());
	screenshot("settings_graphics_sizes");
	unsigned row = popup.get_row_height();
	click_at(sizes, sizes.get_geometry().w/2, -static_cast<int>(row+row/2+2));
	EXPECT_EQ(1, sizes.get_selected_index());
	EXPECT_EQ(1024u, settings.width);
	EXPECT_EQ(768u, settings.height);
	EXPECT_EQ(1024u, app->get_window().get_options().width);
	EXPECT_EQ(768u, app->get_window().get_options().height);
	click("btn_graphics_back");

	// A capture ignores the pointer moving and takes the key pressed next.
	click("btn_settings_controls");
	click("btn_control_flip_left");
	EXPECT_EQ(&widget<GLtk::Panel>("pnl_capture_control"), open_panel());
	EXPECT_EQ("flip_left", widget<GLtk::Label>("lbl_control_name").get_text());
	screenshot("capture_control");
	move_pointer(10, 10);
	frames(2);
	move_pointer(600, 500);
	frames(2);
	EXPECT_EQ(&widget<GLtk::Panel>("pnl_capture_control"), open_panel());
	fake_key(XK_BackSpace, true);
	fake_key(XK_BackSpace, false);
	frames(3);
	EXPECT_EQ(&widget<GLtk::Panel>("pnl_settings_controls"), open_panel());
	const Kov::Input::ControlBinding &binding = app->get_controls().flip_left.get_binding();
	EXPECT_EQ(Kov::Input::BUTTON, binding.kind);
	EXPECT_EQ(&app->get_input_hub(), binding.device);
	EXPECT_EQ("Keyboard: BackSpace", widget<GLtk::Button>("btn_control_flip_left").get_text());
	EXPECT_EQ(1u<<24 | binding.index, settings.controls.at("flip_left"));
	unsigned code = settings.controls.at("flip_left");
	click("btn_controls_back");

	EXPECT_FALSE(std::filesystem::exists(dir/"user/kalvoro/conf"));
	click("btn_settings_save");
	EXPECT_EQ(&widget<GLtk::Panel>("pnl_mainmenu"), open_panel());
	EXPECT_TRUE(std::filesystem::exists(dir/"user/kalvoro/conf"));
	unsigned music_volume = settings.music_volume;

	// A new start reads them back and shows them.
	stop();
	start();
	const Settings &again = app->get_settings();
	EXPECT_FALSE(again.music_enabled);
	EXPECT_EQ(music_volume, again.music_volume);
	EXPECT_EQ(1024u, again.width);
	EXPECT_EQ(code, again.controls.at("flip_left"));
	EXPECT_EQ(1024u, app->get_window_width());
	EXPECT_FALSE(widget<GLtk::Toggle>("tgl_music_enabled").get_value());
	EXPECT_EQ(music_volume, widget<GLtk::Slider>("sld_music_volume").get_value());
	EXPECT_EQ(1, widget<GLtk::Dropdown>("drp_resolution").get_selected_index());
	EXPECT_EQ("Keyboard: BackSpace", widget<GLtk::Button>("btn_control_flip_left").get_text());
	EXPECT_EQ(code, app->get_controls().flip_left.get_binding().kind<<24 | app->get_controls().flip_left.get_binding().index);
}

} // namespace

namespace {

// A small menu: one panel of widgets under test and two more to open.
const char *const small_layout = R"(userinterface "frontend"
{
	root
	{
		size 800 600;
		panel "pnl_mainmenu"
		{
			size 800 600;
			toggle "tgl_fullscreen" { position 20 500; size 200 30; };
			dropdown "drp_difficulty" { position 20 460; size 200 30; item "Easy"; item "Normal"; item "Hard"; };
			hslider "sld_volume" { position 20 420; size 200 30; range 0 100; step 0.1; };
			button "btn_setting" { position 20 380; size 200 30; text "unchanged"; };
			label "lbl_setting" { position 20 340; size 200 30; text "unchanged"; };
			button "btn_quit" { position 20 300; size 200 30; };
			list "lst_levels" { position 300 300; size 200 200; };
			list "lst_scores" { position 520 300; size 200 200; };
			table "tbl_scores" { position 300 20; size 400 60; rows 2; columns 4; cell_text 0 0 "from the layout"; };
			button "btn_play" { position 20 260; size 200 30; };
		};
		panel "pnl_a" { size 100 100; visible false; };
		panel "pnl_b" { size 100 100; visible false; };
		panel "pnl_save_error" { size 600 100; visible false; label "lbl_save_error" { size 600 30; }; };
	};
	logic
	{
		bind "tgl_fullscreen" "setting:fullscreen";
		bind "drp_difficulty" "setting:difficulty";
		bind "sld_volume" "setting:music_volume";
		bind "btn_setting" "setting:no_such_setting";
		bind "lbl_setting" "setting:no_such_setting";
		bind "btn_quit" "save_settings";
		bind "btn_quit" "quit";
		%s
	};
};
)";

std::string small_layout_with(const std::string &bindings)
{
	std::string text = small_layout;
	text.replace(text.find("%s"), 2, bindings);
	return text;
}

class SmallMenuTest: public MenuTest
{
protected:
	void start_with(const std::string &bindings, const std::function<void(::Resources &)> &fill = nullptr)
	{
		dir.write("frontend.data", small_layout_with(bindings));
		app.reset(new MenuKalvoro);
		app->layout = "frontend.data";
		app->fill = fill;
		app->start();
	}
};

TEST_F(SmallMenuTest, SettingWidgetsShowTheirSettingsWithoutActing)
{
	// Hand-edited: a difficulty past the dropdown's items.
	std::filesystem::create_directories(dir/"user/kalvoro");
	dir.write("user/kalvoro/conf", "difficulty 3;\nmusic_volume 40;\n");
	start_with("");
	Settings &settings = app->get_settings();

	// The dropdown shows no choice instead of stopping the game.
	EXPECT_EQ(-1, widget<GLtk::Dropdown>("drp_difficulty").get_selected_index());
	EXPECT_EQ(3u, settings.difficulty);
	EXPECT_EQ(40, widget<GLtk::Slider>("sld_volume").get_value());
	EXPECT_FALSE(widget<GLtk::Toggle>("tgl_fullscreen").get_value());
	EXPECT_FALSE(app->get_window().get_options().fullscreen);
	EXPECT_EQ("unchanged", widget<GLtk::Button>("btn_setting").get_text());
	EXPECT_EQ("unchanged", widget<GLtk::Label>("lbl_setting").get_text());

	widget<GLtk::Slider>("sld_volume").set_value(37.9);
	EXPECT_EQ(37u, settings.music_volume);
	widget<GLtk::Dropdown>("drp_difficulty").set_selected(2);
	click("drp_difficulty");
	GLtk::Dropdown &drop = widget<GLtk::Dropdown>("drp_difficulty");
	unsigned row = drop.get_list().get_row_height();
	click_at(drop, drop.get_geometry().w/2, -static_cast<int>(row/2+2));
	EXPECT_EQ(0u, settings.difficulty);

	// Nothing is written until asked.
	EXPECT_EQ("difficulty 3;\nmusic_volume 40;\n", dir.read("user/kalvoro/conf"));

	// Scores entered with no table bound change nothing here.
	EXPECT_NO_THROW(app->get_high_scores().add("Lfirst", 10, 0, "Player"));
}

TEST_F(SmallMenuTest, PanelStack)
{
	start_with("");
	FrontEnd &m = menus();
	GLtk::Panel &main = widget<GLtk::Panel>("pnl_mainmenu");
	GLtk::Panel &a = widget<GLtk::Panel>("pnl_a");
	GLtk::Panel &b = widget<GLtk::Panel>("pnl_b");

	m.show_panel(a);
	m.show_panel(a);
	EXPECT_EQ(3u, m.get_panels().size());
	EXPECT_FALSE(main.is_visible());
	m.close_panel();
	EXPECT_TRUE(a.is_visible());
	m.close_panel();
	EXPECT_TRUE(main.is_visible());
	EXPECT_FALSE(a.is_visible());

	// The main menu is not protected; after it, nothing is hidden.
	m.close_panel();
	EXPECT_TRUE(m.get_panels().empty());
	EXPECT_FALSE(main.is_visible());
	m.close_panel();
	m.show_panel(b);
	EXPECT_TRUE(b.is_visible());
	EXPECT_EQ(1u, m.get_panels().size());
}

TEST_F(SmallMenuTest, SaveFailureIsShownAndTheGameGoesOn)
{
	// A file where the per-user folder should be.
	std::filesystem::create_directories(dir/"user");
	dir.write("user/kalvoro", "");
	start_with("");
	GLtk::Panel &main = widget<GLtk::Panel>("pnl_mainmenu");
	// The same click also ends the menus; the message must come first.
	menus().save_settings();
	menus().close_panel();
	frames(1);
	EXPECT_EQ(&widget<GLtk::Panel>("pnl_save_error"), open_panel());
	// The reason, after the file it was about.
	const std::string message = widget<GLtk::Label>("lbl_save_error").get_text();
	EXPECT_EQ(0u, message.find(dir / "user/kalvoro/conf" + ": ")) << message;
	EXPECT_NE(std::string::npos, message.find("is not a directory")) << message;
	EXPECT_FALSE(main.is_visible());
	EXPECT_EQ(1u, app->get_states().size());
}

TEST_F(SmallMenuTest, BindingErrors)
{
	const struct
	{
		const char *bindings;
		const char *error;
	} cases[] = {
		{ R"(bind "sld_volume" "setting:fullscreen";)", "Type mismatch" },
		{ R"(bind "tgl_fullscreen" "setting:difficulty";)", "Type mismatch" },
		{ R"(bind "drp_difficulty" "setting:music_enabled";)", "Type mismatch" },
		{ R"(bind "tgl_fullscreen" "setting:no_such_setting";)", "Unknown setting (no_such_setting)" },
		{ R"(bind "btn_setting" "control:jump";)", "Unknown control (jump)" },
		{ R"(bind "btn_setting" "show_panel:pnl_none";)", "Unknown widget (pnl_none)" },
		{ R"(bind "btn_setting" "show_panel:lbl_setting";)", "Widget type mismatch" },
		{ R"(bind "btn_setting" "dance";)", "Unknown binding type (dance)" },
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.bindings);
		std::string error = error_of<Kov::Exception>([&] { start_with(c.bindings); });
		EXPECT_NE(std::string::npos, error.find(c.error)) << error;
		app.reset();
	}
}

} // namespace

namespace {

TEST_F(SmallMenuTest, LevelListsAndHighScoreTable)
{
	std::filesystem::create_directories(dir/"user/kalvoro");
	dir.write("user/kalvoro/score",
		"board \"Ll2\" { entry 5 0 \"Cy\" 0; entry 30 0 \"Ann\" 86400000000; entry 20 0 \"Bob\" 1000; };\n"
		"board \"Ss1\" { entry 100 2 \"Dee\" 0; };\n");
	start_with(R"(bind "lst_levels" "levels"; bind "lst_scores" "highscore_levels"; bind "tbl_scores" "highscore_table";
		bind "btn_play" "start_selected_level";)", [](::Resources &r) {
		for(const char *name: { "l1", "l2", "l3", "untitled" })
			r.add(name, new Level);
		r.get<Level>("l1")->set_title("beta");
		r.get<Level>("l2")->set_title("Alpha");
		r.get<Level>("l3")->set_title("alpha");
		r.add("s2", new Series);
		r.add("s1", new Series);
	});

	// Byte order of the titles; a level without one goes by its name.
	const GLtk::List &levels = widget<GLtk::List>("lst_levels");
	std::vector<std::string> items;
	for(unsigned i = 0; i<levels.get_n_items(); ++i)
		items.push_back(levels.get_item(i));
	EXPECT_EQ((std::vector<std::string>{ "Alpha", "alpha", "beta", "untitled" }), items);

	GLtk::List &scores = widget<GLtk::List>("lst_scores");
	items.clear();
	for(unsigned i = 0; i<scores.get_n_items(); ++i)
		items.push_back(scores.get_item(i));
	EXPECT_EQ((std::vector<std::string>{ "--- Series ---", "s1", "s2", "--- Levels ---", "Alpha", "alpha", "beta",
	                                     "untitled" }),
	          items);

	// Before any choice: nothing to play, and the layout's cell stays.
	click("btn_play");
	EXPECT_EQ(1u, app->get_states().size());
	const GLtk::Table &table = widget<GLtk::Table>("tbl_scores");
	EXPECT_EQ("from the layout", table.get_cell_text(0, 0));

	auto rows = [&] {
		std::vector<std::string> cells;
		for(unsigned r = 0; r<table.get_rows(); ++r)
			for(unsigned c = 0; c<table.get_columns(); ++c)
				cells.push_back(table.get_cell_text(r, c));
		return cells;
	};
	typedef std::vector<std::string> Cells;
	const struct
	{
		int index;
		const char *board;
		Cells cells;
	} cases[] = {
		// The best two of three; a single level's count shows as "-".
		{ 4, "Ll2", { "30", "-", "Ann", "1970-01-02", "20", "-", "Bob", "1970-01-01" } },
		// Headings change nothing.
		{ 0, "Ll2", { "30", "-", "Ann", "1970-01-02", "20", "-", "Bob", "1970-01-01" } },
		{ 3, "Ll2", { "30", "-", "Ann", "1970-01-02", "20", "-", "Bob", "1970-01-01" } },
		{ 1, "Ss1", { "100", "2", "Dee", "1970-01-01", "", "", "", "" } },
		// Never played.
		{ 7, "Luntitled", Cells(8) },
		{ 2, "Ss2", Cells(8) },
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.index);
		scores.signal_item_selected.emit(c.index, scores.get_item(c.index));
		EXPECT_EQ(c.board, menus().get_highscore_board());
		EXPECT_EQ(c.cells, rows());
	}

	// A score entered for the board on show appears at once.
	app->get_high_scores().add("Ss2", 7, 3, "Player");
	EXPECT_EQ("7", table.get_cell_text(0, 0));
	EXPECT_EQ("3", table.get_cell_text(0, 1));
	EXPECT_EQ("Player", table.get_cell_text(0, 2));
}

} // namespace

namespace {

// The whole pack but its own levels and series, with a level of one brick
// and a series of two, so that the menus start real games; hard, so that
// a game has three lives.
class MenuPlayTest: public MenuTest
{
protected:
	void SetUp() override
	{
		MenuTest::SetUp();
		for(const std::filesystem::directory_entry &e: std::filesystem::directory_iterator(pack_dir))
		{
			const std::string name = e.path().filename();
			if(name!="60_levels.data" && name!="70_series.data" && !std::filesystem::exists("data/"+name))
				std::filesystem::create_symlink(e.path(), "data/"+name);
		}
		std::filesystem::create_symlink(pack_dir+"/../kalvoro.data", "kalvoro.data");
		std::filesystem::create_directories(dir/"user/kalvoro");
		dir.write("user/kalvoro/conf", "difficulty 2;\n");
		dir.write("data/99_fixture.data",
		          "level \"one\" { title \"One brick\"; bonus_chance 0; brick \"normal\" { position 0 11; }; };\n"
		          "level \"two\" { title \"Two bricks\"; size 4.2 15; bonus_chance 0;"
		          " brick \"normal\" { position -1.05 11; }; brick \"normal\" { position 1.05 11; }; };\n"
		          "series \"first steps\" { level \"two\"; level \"one\"; };\n");
	}

	// Frames at a screen's pace until the condition holds; false after
	// max_frames.  The limit is frames: a loaded machine runs the world
	// behind the clock, and 20000 frames outlast any timer.
	bool run_until(const std::function<bool()> &condition, unsigned max_frames = 20000)
	{
		for(unsigned i = 0; !condition(); ++i)
		{
			if(i>=max_frames || app->get_states().empty())
				return false;
			frames(1);
		}
		return true;
	}

	// Holds the flip key until the ball is lost, once per life: the ball
	// rolls down the tilted paddle and off its end.
	bool lose_every_life()
	{
		while(game()->get_phase()==Game::PLAYING)
		{
			const int lives = game()->get_lives();
			fake_key(XK_x, true);
			const bool lost = run_until([&] { return game()->get_lives()<lives; });
			fake_key(XK_x, false);
			frames(2);
			if(!lost)
				return false;
		}
		return true;
	}

	void key(unsigned long keysym)
	{
		fake_key(keysym, true);
		frames(2);
		fake_key(keysym, false);
		frames(2);
	}

	// Row r of a list, y counted down from its top inside the style's margin.
	void click_row(const std::string &name, unsigned r)
	{
		const GLtk::List &list = widget<GLtk::List>(name);
		const unsigned h = list.get_row_height();
		click_at(list, list.get_geometry().w/2, list.get_geometry().h-4-h*r-h/2);
	}

	Game *game() { return dynamic_cast<Game *>(app->get_states().back()); }
};

TEST_F(MenuPlayTest, PlaysFromTheMenusAndComesBack)
{
	start();
	ASSERT_EQ(1u, app->get_states().size());

	// A level chosen from the list; back leaves it without a score.
	click("btn_play_level");
	const GLtk::List &levels = widget<GLtk::List>("lst_levels");
	ASSERT_EQ(2u, levels.get_n_items());
	EXPECT_EQ("One brick", levels.get_item(0));
	click_row("lst_levels", 0);
	EXPECT_EQ(0, levels.get_selected_index());
	screenshot("levels_chosen");
	click("btn_levels_play");
	ASSERT_EQ(2u, app->get_states().size());
	ASSERT_NE(nullptr, game());
	EXPECT_FALSE(ui().get_root().is_visible());
	key(XK_Escape);
	ASSERT_EQ(1u, app->get_states().size());
	EXPECT_EQ(&widget<GLtk::Panel>("pnl_levels"), open_panel());
	EXPECT_TRUE(ui().get_root().is_visible());
	EXPECT_TRUE(app->get_high_scores().get_boards().empty());

	// Played to its end; the game then ends by itself.
	click("btn_levels_play");
	ASSERT_NE(nullptr, game());
	EXPECT_EQ(3, game()->get_lives());
	ASSERT_TRUE(lose_every_life());
	EXPECT_EQ(Game::GAME_OVER, game()->get_phase());
	unsigned score = game()->get_score();
	ASSERT_TRUE(run_until([&] { return app->get_states().size()==1; }));
	EXPECT_EQ(&widget<GLtk::Panel>("pnl_levels"), open_panel());
	ASSERT_EQ(1u, app->get_high_scores().get_boards().size());

	// The table shows the entry.
	click("btn_levels_back");
	click("btn_highscores");
	const GLtk::List &boards = widget<GLtk::List>("lst_highscore_levels");
	ASSERT_EQ("One brick", boards.get_item(3));
	click_row("lst_highscore_levels", 3);
	EXPECT_EQ("Lone", menus().get_highscore_board());
	const GLtk::Table &table = widget<GLtk::Table>("tbl_highscores");
	EXPECT_EQ(std::to_string(score), table.get_cell_text(0, 0));
	EXPECT_EQ("-", table.get_cell_text(0, 1));
	EXPECT_EQ("Player", table.get_cell_text(0, 2));
	EXPECT_EQ("", table.get_cell_text(1, 0));
	screenshot("highscores_entry");
	click("btn_highscores_back");

	// A series starts with its first level.
	click("btn_play_series");
	click("btn_series_first_steps");
	ASSERT_NE(nullptr, game());
	EXPECT_EQ("Two bricks (1 of 2)", app->get_resources().get<GLtk::UserInterface>("game")
		->get_widget<GLtk::Label>("lbl_level").get_text());
	key(XK_Escape);
	ASSERT_EQ(1u, app->get_states().size());
	EXPECT_EQ(&widget<GLtk::Panel>("pnl_series"), open_panel());
	click("btn_series_back");

	// The editor and back, by its own exit button.
	click("btn_editor");
	ASSERT_EQ(2u, app->get_states().size());
	Editor *editor = dynamic_cast<Editor *>(app->get_states().back());
	ASSERT_NE(nullptr, editor);
	const GLtk::Widget &exit = app->get_resources().get<GLtk::UserInterface>("editor")->get_widget<GLtk::Widget>("btn_exit");
	click_at(exit, exit.get_geometry().w/2, exit.get_geometry().h/2);
	ASSERT_EQ(1u, app->get_states().size());
	EXPECT_EQ(&widget<GLtk::Panel>("pnl_mainmenu"), open_panel());
	EXPECT_TRUE(widget<GLtk::Panel>("pnl_mainmenu").is_visible());

	EXPECT_EQ(0, quit_by_click());
}

} // namespace

// The level editor's tests run the game started with -e in a folder holding
// the data pack's types and skin, on a private X server that the test plays
// the user on.
#ifndef KOV_TESTS_APP_EDITOR_FIXTURE_H_
#define KOV_TESTS_APP_EDITOR_FIXTURE_H_

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "game/app/editor.h"
#include "game/app/kalvoro.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/entry.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/user_interface.h"
#include "kov/input/keys.h"
#include "kov/window/screen_display.h"
#include "tests/io/temp_dir.h"
#include "tests/support/widget_place.h"
#include "tests/support/x_server.h"

namespace EditorTesting
{

namespace fs = std::filesystem;

class EditorKalvoro : public Kalvoro
{
public:
	using Kalvoro::Kalvoro;
	using Kalvoro::tick;
};

class EditorTest : public KovTest::XWindowTest
{
protected:
	TempDir dir;
	fs::path old_cwd;
	std::unique_ptr<EditorKalvoro> app;
	Editor *editor = nullptr;
	int origin_x = 0;
	int origin_y = 0;

	void SetUp() override
	{
		XWindowTest::SetUp();
		old_cwd = fs::current_path();
		fs::current_path(dir.str());
		setenv("XDG_DATA_HOME", (dir / "user").c_str(), 1);
		fs::create_directory("data");
		std::string pack = std::string(KOV_TEST_DATA_DIR) + "/../../data/data";
		fs::create_symlink(fs::canonical(pack + "/../kalvoro.data"), "kalvoro.data");
		// The pack without its levels and series, which only slow the start.
		for(const fs::directory_entry &e : fs::directory_iterator(pack))
		{
			std::string name = e.path().filename();
			if(name != "60_levels.data" && name != "70_series.data")
				fs::create_symlink(fs::canonical(e.path()), fs::path("data") / name);
		}
		add_data();
		char arg0[] = "kalvoro";
		char arg1[] = "-e";
		char *argv[] = {arg0, arg1, nullptr};
		app.reset(new EditorKalvoro(2, argv));
		app->start();
		ASSERT_EQ(1u, app->get_states().size());
		editor = dynamic_cast<Editor *>(app->get_states().back());
		ASSERT_NE(nullptr, editor);
		::Window child;
		XTranslateCoordinates(user, app->get_window().get_handle(), DefaultRootWindow(user), 0, 0, &origin_x, &origin_y,
		                      &child);
	}

	// Data files of the test's own beside the pack's, before the game starts.
	virtual void add_data() {}

	void TearDown() override
	{
		app.reset();
		fs::current_path(old_cwd);
		XWindowTest::TearDown();
	}

	template <typename W> W &widget(const std::string &name)
	{
		return app->get_resources().get<Kov::GLtk::UserInterface>("editor")->get_widget<W>(name);
	}

	void pump()
	{
		XSync(user, False);
		for(unsigned i = 0; i < 5; ++i)
			app->get_display().pump_messages();
	}

	void click(int x, int y, unsigned button)
	{
		move_pointer(origin_x + x, origin_y + y);
		pump();
		click_here(button);
	}

	// A press and release where the pointer is, without moving it.
	void click_here(unsigned button)
	{
		fake_button(button, true);
		fake_button(button, false);
		pump();
	}

	// A window point of a widget of the layout, dx and dy from its top left
	// corner.
	std::pair<int, int> point_in(const Kov::GLtk::Widget &w, int dx, int dy)
	{
		const int y = static_cast<int>(w.get_geometry().h) - 1 - dy;
		const Kov::GLtk::Geometry at = KovTest::in_layout(w, Kov::GLtk::Geometry(dx, y, 1, 1));
		return {at.x, static_cast<int>(app->get_window_height()) - 1 - at.y};
	}

	// A left click in the middle of a widget of the layout.
	void click_widget(const std::string &name)
	{
		const Kov::GLtk::Widget &w = widget<Kov::GLtk::Widget>(name);
		std::pair<int, int> p = point_in(w, w.get_geometry().w / 2, w.get_geometry().h / 2);
		click(p.first, p.second, 1);
	}

	void key(unsigned long keysym)
	{
		fake_key(keysym, true);
		fake_key(keysym, false);
		pump();
	}

	/* Input as the window hands it to the editor, without the round trips
	of the X server: for tests that act thousands of times.  Keys are the
	engine's codes. */
	void emit_pointer(int x, int y) { app->get_window().signal_pointer_motion.emit(x, y); }
	void emit_button(int x, int y, unsigned button) { app->get_window().signal_button_press.emit(x, y, button, 0); }
	void emit_key(unsigned key) { app->get_window().signal_key_press.emit(Kov::Input::key_to_system_key(key), 0, 0); }

	// Why the editor refused the last placement or layer change.
	std::string message() { return widget<Kov::GLtk::Label>("lbl_editor_message").get_text(); }

	void choose_type(const std::string &name)
	{
		Kov::GLtk::Dropdown &types = widget<Kov::GLtk::Dropdown>("drp_brick_types");
		for(unsigned i = 0; i < types.get_list().get_n_items(); ++i)
			if(types.get_list().get_item(i) == name)
				types.set_selected(i);
		ASSERT_NE(nullptr, editor->get_brick_type());
	}

	void place_row()
	{
		choose_type("normal");
		for(int i = 0; i < 4; ++i)
			click(300 + i * 100, 260, 1);
		key(XK_Left);
		key(XK_Up);
		click(450, 360, 1);
	}

	std::string user_file(const std::string &name) const { return dir / ("user/kalvoro/levels/" + name); }

	static std::string read_file(const std::string &path)
	{
		std::ifstream in(path, std::ios::binary);
		std::ostringstream ss;
		ss << in.rdbuf();
		return ss.str();
	}

	static void expect_same_bricks(const Level::BrickList &expected, const Level::BrickList &actual,
	                               float angle_tolerance)
	{
		ASSERT_EQ(expected.size(), actual.size());
		auto e = expected.begin();
		for(const Level::BrickDef &a : actual)
		{
			EXPECT_EQ(e->type, a.type);
			EXPECT_EQ(e->color, a.color);
			EXPECT_EQ(e->x, a.x);
			EXPECT_EQ(e->y, a.y);
			EXPECT_EQ(e->layer, a.layer);
			EXPECT_NEAR(e->angle, a.angle, angle_tolerance);
			++e;
		}
	}

	void file_ok(const std::string &name)
	{
		widget<Kov::GLtk::Entry>("ent_filename").set_text(name);
		editor->file_ok();
	}

	void write_level(const std::string &name, const std::string &content)
	{
		fs::create_directories(dir / "user/kalvoro/levels");
		std::ofstream(user_file(name + ".level"), std::ios::binary) << content;
	}

	// Load, the file chosen from the panel's list, then OK.
	void load_from_list(const std::string &name)
	{
		editor->load_clicked();
		Kov::GLtk::List &list = widget<Kov::GLtk::List>("lst_files");
		for(unsigned i = 0; i < list.get_n_items(); ++i)
			if(list.get_item(i) == name)
				list.set_selected(i);
		ASSERT_EQ(name, widget<Kov::GLtk::Entry>("ent_filename").get_text());
		editor->file_ok();
	}

	// A frame of the editor, read back: RGB rows from the top.
	std::vector<unsigned char> draw()
	{
		// A whole frame first: the window's buffers take their size at its
		// first swap.
		app->tick();
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		editor->render();
		unsigned w = app->get_window_width();
		unsigned h = app->get_window_height();
		std::vector<unsigned char> bottom_up(w * h * 3);
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottom_up.data());
		std::vector<unsigned char> rows(bottom_up.size());
		for(unsigned y = 0; y < h; ++y)
			std::copy_n(&bottom_up[(h - 1 - y) * w * 3], w * 3, &rows[y * w * 3]);
		return rows;
	}

	// The mean colour of a 5 x 5 square around a window pixel.
	std::array<double, 3> sample(const std::vector<unsigned char> &rows, int x, int y) const
	{
		unsigned w = app->get_window_width();
		std::array<double, 3> sum = {0, 0, 0};
		for(int dy = -2; dy <= 2; ++dy)
			for(int dx = -2; dx <= 2; ++dx)
				for(unsigned c = 0; c < 3; ++c)
					sum[c] += rows[((y + dy) * w + x + dx) * 3 + c] / 25.0;
		return sum;
	}
};

} // namespace EditorTesting

#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include <GL/gl.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "game/app/editor.h"
#include "game/app/game.h"
#include "game/app/kalvoro.h"
#include "game/world/brick_type.h"
#include "game/world/world.h"
#include "kov/codecs/utf8.h"
#include "kov/gl/font.h"
#include "kov/gltk/style.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/entry.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/root.h"
#include "kov/gltk/user_interface.h"
#include "kov/strings/lexical_cast.h"
#include "kov/window/screen_display.h"
#include "tests/app/editor_fixture.h"
#include "tests/io/temp_dir.h"
#include "tests/support/screenshot.h"
#include "tests/support/x_server.h"

namespace fs = std::filesystem;

// Mesa's software driver keeps the selection state of a context it destroys
// (the editor's picking ends with the game's context).
extern "C" const char *__lsan_default_suppressions()
{
	return "leak:swrast_dri.so\n";
}

namespace {

using EditorTesting::EditorTest;

TEST(EditorCursor, SnapsToHalvesAwayFromZero)
{
	const float cases[][2] = {
		{ 1.26f, 1.5f }, { 3.74f, 3.5f }, { -0.25f, -0.5f }, { 0.25f, 0.5f }, { 0.24f, 0 }, { -0.74f, -0.5f }, { 9.75f, 10 },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c[1], Editor::snap(c[0])) << c[0];
}

TEST(EditorCursor, TurnsInEighthsWrappingAtHalfTurn)
{
	struct Case
	{
		int presses;
		int step;
		float angle;
	};
	const Case cases[] = {
		{ 1, 1, 0.3926991f }, { 8, 1, 3.1415925f }, { 9, 1, -2.748894f }, { 16, 1, 0 }, { 1, -1, -0.3926991f }, { 9, -1, 2.748894f },
	};
	for(const Case &c: cases)
	{
		float a = 0;
		for(int i=0; i<c.presses; ++i)
			a = Editor::turn(a, c.step);
		EXPECT_NEAR(c.angle, a, 1e-6) << c.presses << " x " << c.step;
		EXPECT_LE(std::fabs(a), 3.1415927f);
	}
}

TEST_F(EditorTest, PlacesTurnsRaisesAndRemovesBricks)
{
	// No type yet: a left click places nothing.
	click(400, 300, 1);
	EXPECT_TRUE(editor->get_level().get_bricks().empty());

	choose_type("normal");
	click(400, 300, 1);
	ASSERT_EQ(1u, editor->get_level().get_bricks().size());
	const Level::BrickDef &first = editor->get_level().get_bricks().front();
	EXPECT_EQ(editor->get_cursor_x(), first.x);
	EXPECT_EQ(editor->get_cursor_y(), first.y);
	EXPECT_EQ(0, std::fmod(first.x*2, 1));

	// Keys turn and raise the cursor brick only.
	key(XK_Left);
	EXPECT_NEAR(0.3926991f, editor->get_angle(), 1e-6);
	key(XK_Right);
	key(XK_Right);
	EXPECT_NEAR(-0.3926991f, editor->get_angle(), 1e-6);
	key(XK_Down);
	EXPECT_EQ(0, editor->get_layer());
	key(XK_Up);
	key(XK_Up);
	key(XK_Down);
	EXPECT_EQ(1, editor->get_layer());
	EXPECT_EQ(0, first.angle);
	EXPECT_EQ(0, first.layer);
	key(XK_Down);
	key(XK_Left);

	// A second brick on the first: a right click takes the earlier.
	click(400, 300, 1);
	ASSERT_EQ(2u, editor->get_level().get_bricks().size());
	const Level::BrickDef *second = &editor->get_level().get_bricks().back();
	click(400, 300, 3);
	ASSERT_EQ(1u, editor->get_level().get_bricks().size());
	EXPECT_EQ(second, &editor->get_level().get_bricks().front());
	click(400, 300, 3);
	EXPECT_TRUE(editor->get_level().get_bricks().empty());

	// Outside the level's lower rows nothing is placed.
	click(400, 595, 1);
	EXPECT_TRUE(editor->get_level().get_bricks().empty());

	// An open panel takes the level view's input away.
	editor->save_clicked();
	click(400, 300, 1);
	key(XK_Up);
	EXPECT_TRUE(editor->get_level().get_bricks().empty());
	EXPECT_EQ(0, editor->get_layer());
}

TEST_F(EditorTest, PlacesNoMoreBricksOnOneSpotThanALevelFileHolds)
{
	choose_type("normal");
	for(unsigned i = 0; i < Level::Loader::max_overlap; ++i)
		click(400, 300, 1);
	EXPECT_EQ("", message());
	click(400, 300, 1);
	EXPECT_EQ("Too many overlapping bricks", message());
	EXPECT_EQ(Level::Loader::max_overlap, editor->get_level().get_bricks().size());

	// A click that misses the fit test says nothing new; a deletion clears
	// the message and frees the brick's place in the guard.
	click(400, 595, 1);
	EXPECT_EQ("Too many overlapping bricks", message());
	click(400, 300, 3);
	EXPECT_EQ("", message());
	click(400, 300, 1);
	EXPECT_EQ("", message());
	click(400, 300, 1);
	EXPECT_EQ("Too many overlapping bricks", message());
	EXPECT_EQ(Level::Loader::max_overlap, editor->get_level().get_bricks().size());

	// The level saved with the pile loads again.
	editor->save_clicked();
	file_ok("pile");
	editor->new_clicked();
	editor->properties_ok();
	editor->load_clicked();
	ASSERT_EQ(1u, widget<Kov::GLtk::List>("lst_files").get_n_items());
	widget<Kov::GLtk::List>("lst_files").set_selected(0);
	editor->file_ok();
	EXPECT_EQ(Editor::EDITING, editor->get_mode());
	EXPECT_EQ(Level::Loader::max_overlap, editor->get_level().get_bricks().size());
}

TEST_F(EditorTest, ScreenshotWithBricks)
{
	place_row();
	choose_type("tough");
	key(XK_Right);
	move_pointer(origin_x+500, origin_y+200);
	pump();
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	editor->render();
	std::string path = KovTest::save_screenshot("editor", app->get_window_width(), app->get_window_height());
	EXPECT_TRUE(fs::exists(path));
}

TEST_F(EditorTest, SavesNewLevelAndLoadsItBack)
{
	place_row();
	editor->properties_clicked();
	EXPECT_EQ("20", widget<Kov::GLtk::Entry>("ent_width").get_text());
	widget<Kov::GLtk::Entry>("ent_title").set_text("Castle");
	editor->properties_ok();

	editor->load_clicked();
	EXPECT_EQ(0u, widget<Kov::GLtk::List>("lst_files").get_n_items());
	editor->file_cancel();

	editor->save_clicked();
	file_ok("castle");
	EXPECT_EQ(Editor::EDITING, editor->get_mode());
	EXPECT_FALSE(widget<Kov::GLtk::Panel>("pnl_filesel").is_visible());
	std::string saved = read_file(user_file("castle.level"));
	EXPECT_EQ(0u, saved.find("/* Kalvoro level */\n__bin;\n"));

	Level::BrickList before = editor->get_level().get_bricks();
	editor->new_clicked();
	editor->properties_ok();
	EXPECT_TRUE(editor->get_level().get_bricks().empty());
	EXPECT_EQ("", editor->get_level().get_title());

	editor->load_clicked();
	ASSERT_EQ(1u, widget<Kov::GLtk::List>("lst_files").get_n_items());
	widget<Kov::GLtk::List>("lst_files").set_selected(0);
	EXPECT_EQ("castle", widget<Kov::GLtk::Entry>("ent_filename").get_text());
	editor->file_ok();
	EXPECT_EQ(Editor::EDITING, editor->get_mode());
	EXPECT_EQ("Castle", editor->get_level().get_title());
	// Angles go through degrees in the file.
	expect_same_bricks(before, editor->get_level().get_bricks(), 1e-5);
}

TEST_F(EditorTest, RefusedNamesAndFailedFilesKeepTheLevelAndThePanel)
{
	place_row();
	editor->save_clicked();
	file_ok("castle");
	std::string saved = read_file(user_file("castle.level"));
	std::size_t count = editor->get_level().get_bricks().size();

	Kov::GLtk::Label &message = widget<Kov::GLtk::Label>("lbl_filesel_message");
	for(const char *name: { "../x", "a/b", "", ".", "..", "c:d", "a\\b", "nothere" })
	{
		editor->load_clicked();
		file_ok(name);
		EXPECT_EQ(Editor::LOADING, editor->get_mode()) << name;
		EXPECT_TRUE(widget<Kov::GLtk::Panel>("pnl_filesel").is_visible()) << name;
		EXPECT_NE("", message.get_text()) << name;
		EXPECT_EQ(count, editor->get_level().get_bricks().size()) << name;
		editor->file_cancel();
	}
	EXPECT_FALSE(fs::exists(dir/"user/kalvoro/x.level"));

	// A save over the file that fails partway leaves the file whole.
	BrickType stray;
	Level::BrickDef def(stray);
	editor->get_level().add_brick(def);
	editor->save_clicked();
	file_ok("castle");
	EXPECT_EQ(Editor::SAVING, editor->get_mode());
	EXPECT_EQ(saved, read_file(user_file("castle.level")));
	EXPECT_EQ(count+1, editor->get_level().get_bricks().size());
	editor->get_level().remove_brick(&editor->get_level().get_bricks().back());
	editor->file_cancel();

	// A levels folder that cannot be made.
	fs::remove_all(dir/"user/kalvoro/levels");
	std::ofstream(dir/"user/kalvoro/levels") << "not a folder";
	editor->save_clicked();
	file_ok("castle");
	EXPECT_EQ(Editor::SAVING, editor->get_mode());
	EXPECT_TRUE(widget<Kov::GLtk::Panel>("pnl_filesel").is_visible());
	EXPECT_NE("", message.get_text());
	EXPECT_EQ(count, editor->get_level().get_bricks().size());
	// Opened again, the panel starts without the old message.
	editor->save_clicked();
	EXPECT_EQ("", message.get_text());
}

TEST_F(EditorTest, PropertiesRefuseWhatIsNotASize)
{
	for(const char *text : {"", " 20", "20 ", "0", "0.0009", "-3", "inf", "nan", "x", "1000.5"})
	{
		editor->properties_clicked();
		widget<Kov::GLtk::Entry>("ent_width").set_text(text);
		editor->properties_ok();
		EXPECT_EQ(Editor::LEVEL_PROPERTIES, editor->get_mode()) << text;
		EXPECT_EQ(20, editor->get_level().get_width()) << text;
		editor->properties_cancel();
	}
	// The loader's least and greatest.
	for(float width : {Level::min_extent, Level::max_extent, 12.5f})
	{
		editor->properties_clicked();
		widget<Kov::GLtk::Entry>("ent_width").set_text(Kov::lexical_cast(width));
		editor->properties_ok();
		EXPECT_EQ(Editor::EDITING, editor->get_mode());
		EXPECT_EQ(width, editor->get_level().get_width());
	}
}

// Up stops at the highest layer whose bricks stay in play, and says so.
TEST_F(EditorTest, LayerStopsWhereBricksStayInPlay)
{
	ASSERT_EQ(19, Level::highest_layer());
	for(int i = 0; i < 19; ++i)
		key(XK_Up);
	EXPECT_EQ(19, editor->get_layer());
	EXPECT_EQ("", message());
	key(XK_Up);
	EXPECT_EQ(19, editor->get_layer());
	EXPECT_EQ("Highest layer", message());
	key(XK_Down);
	EXPECT_EQ(18, editor->get_layer());
	EXPECT_EQ("", message());
}

// A type that declares no pass of its own: placed, drawn with and without
// shaders and picked in its default pass.
class EditorBareTypeTest : public EditorTest
{
protected:
	void add_data() override
	{
		std::ofstream("data/45_bare.data")
		    << "brick \"bare\" { mesh \"cube.mesh\"; size 1 1 1; color \"plain\" { color 0.9 0.9 0.9; }; };\n";
	}
};

TEST_F(EditorBareTypeTest, TypeWithOnlyItsDefaultPassIsDrawnAndPicked)
{
	choose_type("bare");
	click(400, 300, 1);
	ASSERT_EQ(1u, editor->get_level().get_bricks().size());
	for(bool shaders : {true, false})
	{
		app->get_settings().use_shaders = shaders;
		EXPECT_NO_THROW(draw()) << shaders;
	}
	click(400, 300, 3);
	EXPECT_TRUE(editor->get_level().get_bricks().empty());
}

// The longest title a level file loads back is taken, saved and loaded; one
// character more keeps the panel open, as a size the file cannot hold does.
TEST_F(EditorTest, PropertiesRefuseATitleTheFileCannotLoadBack)
{
	std::string longest;
	for(unsigned i = 0; i < Level::max_title_length; ++i)
		longest += "\xc3\xa9";
	editor->properties_clicked();
	widget<Kov::GLtk::Entry>("ent_title").set_text(longest + "e");
	editor->properties_ok();
	EXPECT_EQ(Editor::LEVEL_PROPERTIES, editor->get_mode());
	EXPECT_EQ("", editor->get_level().get_title());
	widget<Kov::GLtk::Entry>("ent_title").set_text(longest);
	editor->properties_ok();
	EXPECT_EQ(Editor::EDITING, editor->get_mode());

	editor->save_clicked();
	file_ok("long");
	editor->new_clicked();
	editor->properties_ok();
	editor->load_clicked();
	file_ok("long");
	EXPECT_EQ(Editor::EDITING, editor->get_mode());
	EXPECT_EQ(longest, editor->get_level().get_title());
}

// A trial run plays the level as it stands, to its end, and keeps no score;
// the editor then has the level as it was.
TEST_F(EditorTest, PlayRunsTheLevelWithoutScoreAndReturnsToIt)
{
	place_row();
	editor->properties_clicked();
	widget<Kov::GLtk::Entry>("ent_title").set_text("Trial");
	editor->properties_ok();
	ASSERT_EQ(Editor::EDITING, editor->get_mode());
	const Level *level = &editor->get_level();
	const Level::BrickList before = level->get_bricks();
	const float layer = editor->get_layer();
	// One life, for a short game.
	app->get_settings().difficulty = 3;

	click_widget("btn_play");
	ASSERT_EQ(2u, app->get_states().size());
	Game *game = dynamic_cast<Game *>(app->get_states().back());
	ASSERT_NE(nullptr, game);
	EXPECT_EQ(Editor::INACTIVE, editor->get_mode());
	EXPECT_EQ(before.size(), game->get_world().get_bricks_left());

	// Input during play does not edit.
	click(400, 300, 1);
	key(XK_Up);

	// The flip key held: the ball rolls down the tilted paddle and off its
	// end, and with it the only life.  The game ends by itself.
	// Counted in frames, not time: a loaded machine draws few frames a
	// second, and the game's time keeps to the frames.
	auto run_until = [&](const std::function<bool()> &condition) {
		for(unsigned frames=0; !condition() && frames<20000; ++frames)
		{
			app->tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		return condition();
	};
	fake_key(XK_x, true);
	XSync(user, False);
	const bool over = run_until([&] { return game->get_phase()==Game::GAME_OVER; });
	fake_key(XK_x, false);
	XSync(user, False);
	ASSERT_TRUE(over);
	ASSERT_TRUE(run_until([&] { return app->get_states().size()==1; }));

	EXPECT_TRUE(app->get_high_scores().get_boards().empty());
	EXPECT_FALSE(fs::exists(dir/"user/kalvoro/score"));
	EXPECT_EQ(Editor::EDITING, editor->get_mode());
	EXPECT_TRUE(app->get_resources().get<Kov::GLtk::UserInterface>("editor")->get_root().is_visible());
	EXPECT_EQ(level, &editor->get_level());
	EXPECT_EQ("Trial", level->get_title());
	EXPECT_EQ(layer, editor->get_layer());
	expect_same_bricks(before, level->get_bricks(), 0);
}

// Files that once ended the program: a byte-order mark before the header,
// random bytes after it, and a brick type the game lacks.  Each is refused
// with its whole reason beside the file name, in the system's form of the
// path, and the panel still draws.
TEST_F(EditorTest, HostileLevelFilesAreRefusedWithAReadableMessage)
{
	place_row();
	const std::size_t count = editor->get_level().get_bricks().size();
	std::string noise = "/* Kalvoro level */\n";
	std::mt19937 random(37);
	for(unsigned i=0; i<400; ++i)
		noise += static_cast<char>(random()&0xFF);
	const struct
	{
		const char *name;
		std::string content;
		const char *reason;
	} files[] = {
		{ "bom", "\xEF\xBB\xBF/* Kalvoro level */\nsize 20 15;\n", "\\xEF" },
		{ "noise", noise, "" },
		{ "unknown", "size 20 15;\nbrick \"no such brick\" { position 0 5; };\n", "no such brick" },
	};
	for(const auto &f: files)
		write_level(f.name, f.content);

	Kov::GLtk::Label &message = widget<Kov::GLtk::Label>("lbl_filesel_message");
	const Kov::GL::Font &font = message.get_style()->get_font();
	for(const auto &f: files)
	{
		SCOPED_TRACE(f.name);
		load_from_list(f.name);
		EXPECT_EQ(Editor::LOADING, editor->get_mode());
		EXPECT_TRUE(widget<Kov::GLtk::Panel>("pnl_filesel").is_visible());
		EXPECT_EQ(count, editor->get_level().get_bricks().size());

		const std::string text = message.get_text();
		EXPECT_TRUE(Kov::Codecs::Utf8().detect(text)) << text;
		EXPECT_EQ(0u, text.find(user_file(std::string(f.name)+".level")+":")) << text;
		EXPECT_NE(std::string::npos, text.find(f.reason)) << text;
		EXPECT_TRUE(message.get_wrap());

		// Every word on some line, and every line inside the label.
		std::string joined;
		std::string words;
		for(const std::string &line: message.wrap_lines(message.get_geometry().w))
		{
			Kov::Codecs::Utf8::Decoder dec;
			EXPECT_LE(font.get_string_width(line, dec)*font.get_default_size(), message.get_geometry().w) << line;
			joined += line;
		}
		for(char c: text)
			if(c!=' ' && c!='\n')
				words += c;
		joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
		EXPECT_EQ(words, joined);

		std::vector<unsigned char> frame;
		EXPECT_NO_THROW(frame = draw());
		KovTest::save_screenshot(std::string("editor_refused_")+f.name, app->get_window_width(), app->get_window_height());
		editor->file_cancel();
	}
}

// The level is drawn as the game would preview it: its floor fills the
// field's edges and nothing lies outside them.  The cursor brick is seen
// through, unlike a placed brick of its type and colour.
TEST_F(EditorTest, LoadedLevelShowsItsFloorAndASeeThroughCursor)
{
	write_level("band", "size 12 12;\nbrick \"normal\" { position -3 10.5; };\nbrick \"tough\" { position 3 10.5; };\n");
	load_from_list("band");
	ASSERT_EQ(Editor::EDITING, editor->get_mode());
	ASSERT_EQ(2u, editor->get_level().get_bricks().size());

	const int w = app->get_window_width();
	const int h = app->get_window_height();
	std::vector<unsigned char> rows = draw();
	const Camera &camera = editor->get_camera();
	unsigned floor = 0;
	unsigned black = 0;
	unsigned wrong = 0;
	// Right of the side panel; grid lines and the bricks with their sides
	// kept clear of.
	for(int y=8; y<h-8; y+=6)
		for(int x=130; x<w-4; x+=6)
		{
			Vector3 p = camera.unproject((2.0f*x-w)/w, (h-2.0f*y)/h);
			const unsigned char *px = &rows[(y*w+x)*3];
			bool inside = p.x>-5.8f && p.x<5.8f && p.y>0.2f && p.y<11.8f;
			bool outside = p.x<-6.3f || p.x>6.3f || p.y<-0.3f || p.y>12.3f;
			bool clear = std::fabs(p.x-std::round(p.x))>0.15f && std::fabs(p.y-std::round(p.y))>0.15f && p.y<8.5f;
			if(inside && clear)
			{
				++floor;
				if(std::abs(px[0]-128)>4 || std::abs(px[1]-128)>4 || std::abs(px[2]-128)>4)
					++wrong;
			}
			else if(outside)
			{
				++black;
				if(px[0]>4 || px[1]>4 || px[2]>4)
					++wrong;
			}
		}
	EXPECT_GT(floor, 500u);
	EXPECT_GT(black, 200u);
	EXPECT_EQ(0u, wrong);

	// A placed brick, and the cursor brick beside it on the same row.  Pearl
	// is far from the grey under the cursor in every channel, so each
	// channel shows the blend.
	choose_type("normal");
	Kov::GLtk::Dropdown &colors = widget<Kov::GLtk::Dropdown>("drp_brick_colors");
	for(unsigned i=0; i<colors.get_list().get_n_items(); ++i)
		if(colors.get_list().get_item(i)=="pearl")
			colors.set_selected(i);
	ASSERT_EQ("pearl", editor->get_brick_color());
	click(380, 330, 1);
	ASSERT_EQ(3u, editor->get_level().get_bricks().size());
	move_pointer(origin_x+560, origin_y+330);
	pump();
	rows = draw();
	KovTest::save_screenshot("editor_level", w, h);
	std::array<double, 3> placed = sample(rows, 380, 330);
	std::array<double, 3> cursor = sample(rows, 560, 330);
	for(unsigned c=0; c<3; ++c)
		EXPECT_GT(placed[c]-cursor[c], 30) << "channel " << c << ": placed " << placed[c] << ", cursor " << cursor[c];
}

// A level "one" saved with bricks behind both panels and the title "One";
// the editor keeps its bricks under another title.
class EditorPanelsTest : public EditorTest
{
protected:
	Level::BrickList one;

	void SetUp() override
	{
		EditorTest::SetUp();
		if(HasFatalFailure())
			return;
		place_row();
		set_title("One");
		editor->save_clicked();
		file_ok("one");
		one = editor->get_level().get_bricks();
		set_title("Edited");
	}

	void set_title(const std::string &title)
	{
		editor->properties_clicked();
		widget<Kov::GLtk::Entry>("ent_title").set_text(title);
		editor->properties_ok();
	}

	// A left click on the file list's row of the name, which puts the name
	// in the entry.
	void click_file(const std::string &name)
	{
		Kov::GLtk::List &list = widget<Kov::GLtk::List>("lst_files");
		unsigned row = 0;
		while(row < list.get_n_items() && list.get_item(row) != name)
			++row;
		ASSERT_LT(row, list.get_n_items()) << name;
		widget<Kov::GLtk::Entry>("ent_filename").set_text(std::string());
		const int h = list.get_row_height();
		std::pair<int, int> p = point_in(list, list.get_geometry().w / 3, row * h + h * 3 / 4);
		click(p.first, p.second, 1);
		ASSERT_EQ(name, widget<Kov::GLtk::Entry>("ent_filename").get_text());
	}

	// A trial run from the side panel, left at once with the back key.
	void play_and_back()
	{
		click_widget("btn_play");
		back_from_play();
	}

	void back_from_play()
	{
		ASSERT_EQ(2u, app->get_states().size());
		key(XK_Escape);
		for(unsigned frames = 0; app->get_states().size() > 1 && frames < 1000; ++frames)
			app->tick();
		ASSERT_EQ(1u, app->get_states().size());
	}

	// The second click of a double click comes at the first one's point.
	void double_click_widget(const std::string &name)
	{
		click_widget(name);
		click_here(1);
	}

	// A level of another size and title than the editor's, with a brick
	// that lies outside a level 20 wide.
	void write_wide()
	{
		write_level("wide", "size 40 15;\ntitle \"Wide\";\nbrick \"normal\" { position 16.5 10; };\n");
	}

	void expect_one_loaded_whole()
	{
		EXPECT_EQ("One", editor->get_level().get_title());
		// Angles go through degrees in the file.
		expect_same_bricks(one, editor->get_level().get_bricks(), 1e-5);
	}
};

// Each way of leaving one panel open after the other's OK or Cancel, or
// under a trial run: the level behind the panel takes none of the pointer,
// clicks and keys aimed at it, and the panel's OK does what its title says.
TEST_F(EditorPanelsTest, APanelLeftOpenTakesTheInputAndKeepsItsPurpose)
{
	const struct
	{
		const char *path;
		std::function<void()> steps;
		Editor::Mode left;
	} paths[] = {
		{ "Properties, Play and back", [&] { editor->properties_clicked(); play_and_back(); }, Editor::LEVEL_PROPERTIES },
		{ "New, Load over it, Cancel of New",
			[&] { editor->new_clicked(); editor->load_clicked(); editor->properties_cancel(); }, Editor::LOADING },
		{ "Properties, Save over it, OK of Save",
			[&] { editor->properties_clicked(); editor->save_clicked(); file_ok("other"); }, Editor::LEVEL_PROPERTIES },
		{ "Load, Play and back", [&] { editor->load_clicked(); play_and_back(); }, Editor::LOADING },
		{ "Save, Properties over it, OK of Properties",
			[&] { editor->save_clicked(); editor->properties_clicked(); editor->properties_ok(); }, Editor::SAVING },
		{ "New, Load over it, Cancel of Load",
			[&] { editor->new_clicked(); editor->load_clicked(); editor->file_cancel(); }, Editor::NEW_LEVEL },
	};
	for(const auto &p: paths)
	{
		SCOPED_TRACE(p.path);
		p.steps();
		const bool files = p.left==Editor::SAVING || p.left==Editor::LOADING;
		const Kov::GLtk::Panel &panel = widget<Kov::GLtk::Panel>(files ? "pnl_filesel" : "pnl_properties");
		ASSERT_TRUE(panel.is_visible());
		EXPECT_EQ(p.left, editor->get_mode());

		// A left click on the panel, a right click on a brick behind it, a
		// key.
		const Level::BrickList before = editor->get_level().get_bricks();
		const float cursor_x = editor->get_cursor_x();
		const float cursor_y = editor->get_cursor_y();
		const float layer = editor->get_layer();
		if(files)
			click_file("one");
		else
			click_widget("lbl_properties_hint");
		click(400, 260, 3);
		key(XK_Up);
		expect_same_bricks(before, editor->get_level().get_bricks(), 0);
		EXPECT_EQ(cursor_x, editor->get_cursor_x());
		EXPECT_EQ(cursor_y, editor->get_cursor_y());
		EXPECT_EQ(layer, editor->get_layer());
		EXPECT_TRUE(panel.is_visible());
		EXPECT_EQ(p.left, editor->get_mode());

		switch(p.left)
		{
		case Editor::LOADING:
			click_widget("btn_filesel_ok");
			expect_one_loaded_whole();
			break;
		case Editor::SAVING:
			widget<Kov::GLtk::Entry>("ent_filename").set_text("saved");
			click_widget("btn_filesel_ok");
			EXPECT_TRUE(fs::exists(user_file("saved.level")));
			break;
		case Editor::NEW_LEVEL:
			click_widget("btn_properties_ok");
			EXPECT_TRUE(editor->get_level().get_bricks().empty());
			EXPECT_EQ("", editor->get_level().get_title());
			break;
		default:
			widget<Kov::GLtk::Entry>("ent_title").set_text(p.path);
			click_widget("btn_properties_ok");
			EXPECT_EQ(p.path, editor->get_level().get_title());
			EXPECT_EQ(before.size(), editor->get_level().get_bricks().size());
		}
		EXPECT_EQ(Editor::EDITING, editor->get_mode());
		EXPECT_FALSE(panel.is_visible());
	}
}

// New over the Load panel makes the new level and leaves the Load panel
// open and loading: its OK then loads the file chosen in it.
TEST_F(EditorPanelsTest, NewLevelOverTheLoadPanelLeavesItLoading)
{
	click_widget("btn_load");
	click_file("one");
	click_widget("btn_new");
	draw();
	KovTest::save_screenshot("editor_new_over_load", app->get_window_width(), app->get_window_height());
	click_widget("btn_properties_ok");
	draw();
	KovTest::save_screenshot("editor_load_left_open", app->get_window_width(), app->get_window_height());
	EXPECT_TRUE(editor->get_level().get_bricks().empty());
	EXPECT_EQ("", editor->get_level().get_title());
	EXPECT_EQ(20, editor->get_level().get_width());
	EXPECT_EQ(15, editor->get_level().get_height());
	EXPECT_FALSE(widget<Kov::GLtk::Panel>("pnl_properties").is_visible());
	EXPECT_TRUE(widget<Kov::GLtk::Panel>("pnl_filesel").is_visible());
	EXPECT_EQ("Load level", widget<Kov::GLtk::Label>("lbl_filesel_title").get_text());
	EXPECT_EQ(Editor::LOADING, editor->get_mode());

	click_widget("btn_filesel_ok");
	EXPECT_EQ(Editor::EDITING, editor->get_mode());
	EXPECT_FALSE(widget<Kov::GLtk::Panel>("pnl_filesel").is_visible());
	expect_one_loaded_whole();
}

// Of two open panels, the one opened last lies in front, where the pointer
// finds it: it is the one whose mode the editor is in.
TEST_F(EditorPanelsTest, ThePanelOpenedLastIsInFront)
{
	const Kov::GLtk::Panel &files = widget<Kov::GLtk::Panel>("pnl_filesel");
	const Kov::GLtk::Panel &properties = widget<Kov::GLtk::Panel>("pnl_properties");
	// The middle of the properties panel, which the file panel covers too.
	const Kov::GLtk::Geometry &g = properties.get_geometry();
	auto in_front = [&] { return properties.get_parent()->get_child_at(g.x + g.w / 2, g.y + g.h / 2); };
	editor->properties_clicked();
	editor->save_clicked();
	EXPECT_EQ(Editor::SAVING, editor->get_mode());
	EXPECT_EQ(&files, in_front());
	draw();
	KovTest::save_screenshot("editor_save_over_properties", app->get_window_width(), app->get_window_height());
	editor->new_clicked();
	EXPECT_EQ(Editor::NEW_LEVEL, editor->get_mode());
	EXPECT_EQ(&properties, in_front());
}

// After a panel closes or a trial run ends, the cursor kept from before the
// pointer last moved is no place for a brick: a double click on an OK, or a
// press after the game, places none, though that cursor lies in the level;
// once the pointer moves, a press places where the pointer is.
TEST_F(EditorPanelsTest, APressBeforeThePointerMovesPlacesNoBrick)
{
	write_wide();
	choose_type("normal");
	const struct
	{
		const char *path;
		std::function<void()> steps;
		// The bricks the path leaves: those of the level loaded or made
		// new, or -1 for the editor's as they were.
		int bricks;
	} paths[] = {
		{ "Properties, width 40, double click on OK", [&] {
			editor->properties_clicked();
			widget<Kov::GLtk::Entry>("ent_width").set_text("40");
			double_click_widget("btn_properties_ok");
		}, -1 },
		{ "Load of a level 40 wide, double click on OK", [&] {
			editor->load_clicked();
			click_file("wide");
			double_click_widget("btn_filesel_ok");
		}, 1 },
		{ "New, double click on OK", [&] { editor->new_clicked(); double_click_widget("btn_properties_ok"); }, 0 },
		{ "Save, double click on OK", [&] {
			editor->save_clicked();
			widget<Kov::GLtk::Entry>("ent_filename").set_text("saved");
			double_click_widget("btn_filesel_ok");
		}, -1 },
		{ "Properties, double click on Cancel", [&] {
			editor->properties_clicked();
			double_click_widget("btn_properties_cancel");
		}, -1 },
		{ "Play, back, a press", [&] {
			editor->play_clicked();
			back_from_play();
			click_here(1);
		}, -1 },
	};
	for(const auto &p: paths)
	{
		SCOPED_TRACE(p.path);
		// The cursor where a brick fits, before and after each path.
		move_pointer(origin_x+400, origin_y+260);
		pump();
		ASSERT_EQ(Editor::EDITING, editor->get_mode());
		std::size_t count = editor->get_level().get_bricks().size();
		p.steps();
		ASSERT_EQ(Editor::EDITING, editor->get_mode());
		if(p.bricks >= 0)
			count = p.bricks;
		EXPECT_EQ(count, editor->get_level().get_bricks().size());
		count = editor->get_level().get_bricks().size();
		// The level 40 wide, with no cursor brick until the pointer moves.
		const bool pictured = &p == &paths[0];
		if(pictured)
		{
			draw();
			KovTest::save_screenshot("editor_after_double_click", app->get_window_width(), app->get_window_height());
		}

		// Moved, the pointer puts the cursor and the next brick under it.
		const int x = 520;
		const int y = 300;
		const float w = app->get_window_width();
		const float h = app->get_window_height();
		const Vector3 under = editor->get_camera().unproject((2*x-w)/w, (h-2*y)/h);
		click(x, y, 1);
		EXPECT_EQ(count+1, editor->get_level().get_bricks().size());
		if(editor->get_level().get_bricks().size() > count)
		{
			EXPECT_EQ(Editor::snap(under.x), editor->get_level().get_bricks().back().x);
			EXPECT_EQ(Editor::snap(under.y), editor->get_level().get_bricks().back().y);
		}
		if(pictured)
		{
			draw();
			KovTest::save_screenshot("editor_placed_after_motion", app->get_window_width(), app->get_window_height());
		}
	}
}

// An open "Level properties" panel shows the level its OK changes, also
// when a level is loaded under it; an open "New level" panel keeps what the
// player typed into it.
TEST_F(EditorPanelsTest, ThePropertiesPanelShowsTheLevelItsOkChanges)
{
	write_wide();
	const struct
	{
		const char *path;
		std::function<void()> open;
		const char *width;
		const char *title;
		std::size_t bricks;
	} paths[] = {
		{ "Properties, Load over it", [&] { editor->properties_clicked(); }, "40", "Wide", 1 },
		{ "New with width 30, Load over it", [&] {
			editor->new_clicked();
			widget<Kov::GLtk::Entry>("ent_width").set_text("30");
		}, "30", "", 0 },
	};
	for(const auto &p: paths)
	{
		SCOPED_TRACE(p.path);
		// An empty level 20 by 15 in the editor.
		editor->new_clicked();
		editor->properties_ok();
		p.open();
		click_widget("btn_load");
		click_file("wide");
		click_widget("btn_filesel_ok");
		ASSERT_EQ("Wide", editor->get_level().get_title());
		ASSERT_TRUE(widget<Kov::GLtk::Panel>("pnl_properties").is_visible());
		EXPECT_EQ(p.width, widget<Kov::GLtk::Entry>("ent_width").get_text());
		EXPECT_EQ("15", widget<Kov::GLtk::Entry>("ent_height").get_text());
		EXPECT_EQ(p.title, widget<Kov::GLtk::Entry>("ent_title").get_text());

		click_widget("btn_properties_ok");
		EXPECT_EQ(Editor::EDITING, editor->get_mode());
		EXPECT_EQ(Kov::lexical_cast<float>(std::string(p.width)), editor->get_level().get_width());
		EXPECT_EQ(15, editor->get_level().get_height());
		EXPECT_EQ(p.title, editor->get_level().get_title());
		ASSERT_EQ(p.bricks, editor->get_level().get_bricks().size());
		if(p.bricks)
		{
			EXPECT_EQ(16.5f, editor->get_level().get_bricks().front().x);
		}
	}
}

// The layout outlives an editor: one made after another left its panels
// open starts with none on screen.
TEST_F(EditorTest, ANewEditorStartsWithNoPanelOpen)
{
	editor->load_clicked();
	editor->new_clicked();
	Editor *next = new Editor(*app);
	app->push_state(next);
	EXPECT_FALSE(widget<Kov::GLtk::Panel>("pnl_filesel").is_visible());
	EXPECT_FALSE(widget<Kov::GLtk::Panel>("pnl_properties").is_visible());
	EXPECT_EQ(Editor::EDITING, next->get_mode());
}

} // namespace

#include <memory>

#include <gtest/gtest.h>

#include "kov/gltk/dropdown.h"
#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;
using KovTest::Probe;

namespace {

/* The settings screen in small: a 300 by 400 screen panel with a title
probe at y 320 to 379 above a 300 by 300 box panel at its origin (so both
share coordinates).  The box holds a dropdown 200 wide and 20 high at
(0, 200) with five items, whose popup covers y 100 to 199, a probe under the
popup and one beside it. */
struct DropdownTest: testing::Test
{
	Resources res;
	std::vector<std::string> log;
	Panel screen{ (KovTest::load_resources(res, KovTest::plain_text), res) };
	Panel &panel;
	Dropdown *drop;
	Probe *under;
	Probe *beside;
	std::vector<std::pair<int, std::string>> chosen;

	DropdownTest():
		panel(*new Panel(res))
	{
		screen.set_size(300, 400);
		Probe *title = new Probe(res, "title", log);
		title->set_geometry(Geometry(0, 320, 300, 60));
		screen.add(*title);
		screen.add(panel);
		panel.set_size(300, 300);
		drop = new Dropdown(res);
		drop->set_geometry(Geometry(0, 200, 200, 20));
		for(const char *t: { "A", "B", "C", "D", "E" })
			drop->append(t);
		panel.add(*drop);
		under = add_probe("under", Geometry(0, 120, 200, 40));
		beside = add_probe("beside", Geometry(250, 0, 50, 300));
		drop->signal_item_selected.connect([this](int i, const std::string &t) { chosen.emplace_back(i, t); });
	}

	Probe *add_probe(const std::string &name, const Geometry &g)
	{
		Probe *p = new Probe(res, name, log);
		p->set_geometry(g);
		panel.add(*p);
		return p;
	}

	// Panel coordinates of a row of the popup, counted from the top.
	int row_y(unsigned row) const { return 100+100-5-static_cast<int>(row)*18-9; }

	void click(int x, int y, unsigned button = 1)
	{
		panel.button_press(x, y, button);
		panel.button_release(x, y, button);
	}

	// What the window sends the screen: the pointer goes there, then
	// presses.
	void screen_click(int x, int y)
	{
		screen.pointer_motion(x, y);
		screen.button_press(x, y, 1);
		screen.button_release(x, y, 1);
	}

	void open_from_screen()
	{
		screen_click(10, 210);
		EXPECT_TRUE(drop->is_open());
		EXPECT_EQ(panel.get_pointer_grab(), 255u);
		log.clear();
	}

	// Whether the probe under the popup got a press.
	bool under_pressed() const
	{
		for(const std::string &line: log)
			if(line.rfind("under press", 0)==0)
				return true;
		return false;
	}
};

typedef std::vector<std::pair<int, std::string>> Choices;

} // namespace

TEST_F(DropdownTest, PopupGeometry)
{
	const Geometry &g = drop->get_list().get_geometry();
	EXPECT_EQ(g.x, 0);
	EXPECT_EQ(g.y, -100);
	EXPECT_EQ(g.w, 200u);
	EXPECT_EQ(g.h, 100u);
}

TEST_F(DropdownTest, ChoosingARow)
{
	click(10, 210);
	EXPECT_TRUE(drop->is_open());
	EXPECT_EQ(drop->get_state()&ACTIVE, ACTIVE);
	EXPECT_EQ(panel.get_children().back(), drop);
	EXPECT_EQ(panel.get_pointer_focus(), drop);
	EXPECT_EQ(panel.get_pointer_grab(), 255u);

	// A right press on a row: the list ignores it and the popup stays.
	click(10, row_y(2), 3);
	EXPECT_TRUE(drop->is_open());
	EXPECT_TRUE(chosen.empty());

	// The row lies over the probe under the popup, which gets nothing.
	click(10, row_y(2));
	EXPECT_FALSE(drop->is_open());
	EXPECT_EQ(panel.get_pointer_grab(), 0u);
	EXPECT_EQ(drop->get_state()&ACTIVE, NORMAL);
	EXPECT_EQ(chosen, (Choices{ { 2, "C" } }));
	EXPECT_EQ(drop->get_selected(), "C");
	for(const std::string &line: log)
		EXPECT_EQ(line.find("under press"), std::string::npos) << line;

	// Choosing the selected item again emits again.
	click(10, 210);
	click(10, row_y(2));
	EXPECT_EQ(chosen, (Choices{ { 2, "C" }, { 2, "C" } }));
}

TEST_F(DropdownTest, PressElsewhereOnlyCloses)
{
	click(10, 210);
	log.clear();
	panel.button_press(260, 50, 1);
	EXPECT_FALSE(drop->is_open());
	EXPECT_EQ(panel.get_pointer_grab(), 0u);
	panel.button_release(260, 50, 1);
	EXPECT_EQ(log, (std::vector<std::string>{ "beside release 10 50 1" }));
	EXPECT_EQ(panel.get_input_focus(), drop);
	EXPECT_TRUE(chosen.empty());
}

TEST_F(DropdownTest, SetSelectedAndErrors)
{
	EXPECT_EQ(drop->get_selected_index(), -1);
	drop->set_selected(2);
	EXPECT_EQ(chosen, (Choices{ { 2, "C" } }));
	EXPECT_FALSE(drop->is_open());
	EXPECT_EQ(KovTest::error_of<InvalidParameterValue>([&]{ drop->set_selected(5); }), "Index out of range");
	drop->clear();
	EXPECT_EQ(KovTest::error_of<InvalidState>([&]{ drop->get_selected(); }), "No selection");

	// Without a parent it opens and closes without grabbing.
	Dropdown lone(res);
	lone.set_size(100, 20);
	lone.button_press(5, 5, 1);
	EXPECT_TRUE(lone.is_open());
	lone.button_press(5, 50, 2);
	EXPECT_FALSE(lone.is_open());

	WidgetMap names;
	Panel p(res);
	KovTest::load_text(p, "dropdown \"d\" { size 100 20; item \"x\"; item \"y\"; };", names);
	EXPECT_EQ(dynamic_cast<Dropdown &>(*names["d"]).get_list().get_n_items(), 2u);
}

TEST_F(DropdownTest, ScrollingThePopup)
{
	for(const char *t: { "F", "G", "H" })
		drop->append(t);
	click(10, 210);
	// The popup's slider: right 12 pixels, knob 10 high at the top.
	EXPECT_EQ(drop->get_list().get_first(), 0u);
	panel.button_press(195, 195, 1);
	panel.pointer_motion(195, 105);
	panel.button_release(195, 105, 1);
	EXPECT_EQ(drop->get_list().get_first(), 3u);
	EXPECT_TRUE(drop->is_open());
	EXPECT_TRUE(chosen.empty());
	panel.pointer_motion(195, 195);
	EXPECT_EQ(drop->get_list().get_first(), 3u);
}

TEST_F(DropdownTest, RowChosenWhileThePointerStays)
{
	open_from_screen();
	screen_click(10, row_y(2));
	EXPECT_EQ(chosen, (Choices{ { 2, "C" } }));
	EXPECT_FALSE(drop->is_open());
	EXPECT_FALSE(under_pressed());
}

TEST_F(DropdownTest, PointerLeavingTheBoxClosesThePopup)
{
	open_from_screen();
	// Over the title, out of the box: the box ends the grab, and the popup
	// goes with it.
	screen.pointer_motion(10, 350);
	EXPECT_FALSE(drop->is_open());
	EXPECT_EQ(drop->get_state()&ACTIVE, NORMAL);
	EXPECT_EQ(panel.get_pointer_grab(), 0u);

	// Back where the row was: the press is the probe's, which is what shows
	// there now; no item is chosen.
	screen_click(10, row_y(2));
	EXPECT_TRUE(chosen.empty());
	EXPECT_TRUE(under_pressed());
	EXPECT_FALSE(drop->is_open());

	// It opens again as usual.
	open_from_screen();
	screen_click(10, row_y(2));
	EXPECT_EQ(chosen, (Choices{ { 2, "C" } }));
}

TEST_F(DropdownTest, HidingClosesThePopup)
{
	open_from_screen();
	drop->set_visible(false);
	EXPECT_FALSE(drop->is_open());
	EXPECT_EQ(panel.get_pointer_grab(), 0u);
	drop->set_visible(true);
	EXPECT_FALSE(drop->is_open());
	screen_click(10, row_y(2));
	EXPECT_TRUE(chosen.empty());
	EXPECT_TRUE(under_pressed());

	// Taken out of its box, too; without a parent it opens and closes alone.
	open_from_screen();
	panel.remove(*drop);
	EXPECT_FALSE(drop->is_open());
	EXPECT_EQ(panel.get_pointer_grab(), 0u);
	std::unique_ptr<Dropdown> owned(drop);
	drop->button_press(5, 5, 1);
	EXPECT_TRUE(drop->is_open());
}

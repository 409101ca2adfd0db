#include <gtest/gtest.h>

#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/vslider.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;
using KovTest::error_of;

namespace {

// A list 100 high with 12 items "0" to "11": rows of 18 pixels between
// margins of 5, so 5 rows show; the slider is the rightmost 12 pixels.
struct ListTest: testing::Test
{
	Resources res;
	std::unique_ptr<List> list;
	std::vector<std::pair<int, std::string>> selections;

	ListTest()
	{
		KovTest::load_resources(res, KovTest::plain_text);
		list.reset(new List(res));
		list->set_size(80, 100);
		for(unsigned i=0; i<12; ++i)
			list->append(std::to_string(i));
		list->signal_item_selected.connect([this](int i, const std::string &t) { selections.emplace_back(i, t); });
	}

	// Clicks a row counted from the top, on the text side.
	void click_row(unsigned row)
	{
		int y = 100-5-static_cast<int>(row)*18-9;
		list->button_press(10, y, 1);
		list->button_release(10, y, 1);
	}

	// Drags the slider's knob from its place by dy pixels.
	void drag_slider(int dy)
	{
		const VSlider &s = list->get_slider();
		const Geometry &g = s.get_geometry();
		int knob = static_cast<int>(90*s.get_value()/(s.get_max() ? s.get_max() : 1));
		list->button_press(g.x+5, knob+5, 1);
		list->pointer_motion(g.x+5, knob+5+dy);
		list->button_release(g.x+5, knob+5+dy, 1);
	}
};

typedef std::vector<std::pair<int, std::string>> Selections;

} // namespace

TEST_F(ListTest, ViewRange)
{
	EXPECT_EQ(list->get_row_height(), 18u);
	EXPECT_EQ(list->get_rows_visible(), 5u);
	const VSlider &s = list->get_slider();
	EXPECT_EQ(s.get_geometry().x, 68);
	EXPECT_EQ(s.get_geometry().h, 100u);
	EXPECT_EQ(s.get_min(), 0);
	EXPECT_EQ(s.get_max(), 7);
	EXPECT_EQ(s.get_value(), 7);
	EXPECT_EQ(list->get_first(), 0u);

	drag_slider(-90);
	EXPECT_EQ(s.get_value(), 0);
	EXPECT_EQ(list->get_first(), 7u);
	drag_slider(39);
	EXPECT_EQ(s.get_value(), 3);
	EXPECT_EQ(list->get_first(), 4u);

	// Removing from the end keeps the last item at the bottom, then the top.
	const unsigned firsts[] = { 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0, 0 };
	for(unsigned n=12; n-->1; )
	{
		list->remove(n);
		EXPECT_EQ(list->get_first(), firsts[12-n]) << n << " items";
		EXPECT_EQ(list->get_first()+std::min<unsigned>(5, n) <= n, true);
	}
	EXPECT_EQ(s.get_max(), 0);
	EXPECT_EQ(s.get_value(), 0);
}

TEST_F(ListTest, RowClicks)
{
	drag_slider(-39);
	ASSERT_EQ(list->get_first(), 3u);
	click_row(0);
	click_row(0);
	click_row(4);
	EXPECT_EQ(selections, (Selections{ { 3, "3" }, { 3, "3" }, { 7, "7" } }));

	// The top margin, a right click, a row past the last item: nothing.
	list->button_press(10, 97, 1);
	list->button_press(10, 80, 3);
	list->clear();
	list->append("only");
	click_row(2);
	EXPECT_EQ(selections.size(), 3u);
	EXPECT_EQ(list->get_selected_index(), -1);
	click_row(0);
	EXPECT_EQ(list->get_selected(), "only");
}

TEST_F(ListTest, SliderForwarding)
{
	// A right press on the slider is passed on without a drag; the next
	// release of any button ends the forwarding.
	const Geometry &g = list->get_slider().get_geometry();
	list->button_press(g.x+5, 95, 3);
	list->pointer_motion(g.x+5, 10);
	EXPECT_EQ(list->get_first(), 0u);
	list->button_release(g.x+5, 10, 1);
	list->pointer_motion(g.x+5, 10);
	EXPECT_EQ(list->get_first(), 0u);
}

TEST_F(ListTest, SelectionFollowsItems)
{
	list->set_selected(5);
	EXPECT_EQ(selections, (Selections{ { 5, "5" } }));
	list->remove(2);
	EXPECT_EQ(list->get_selected_index(), 4);
	EXPECT_EQ(list->get_selected(), "5");
	list->insert(0, "new");
	EXPECT_EQ(list->get_selected_index(), 4);
	EXPECT_EQ(list->get_selected(), "4");
	list->remove(4);
	EXPECT_EQ(list->get_selected_index(), -1);
	EXPECT_EQ(error_of<InvalidState>([&]{ list->get_selected(); }), "No selection");

	list->set_selected(1);
	list->set_selected(-5);
	EXPECT_EQ(list->get_selected_index(), -1);
	EXPECT_EQ(selections.size(), 2u);

	unsigned n = list->get_n_items();
	EXPECT_EQ(error_of<InvalidParameterValue>([&]{ list->set_selected(n); }), "Index out of range");
	EXPECT_EQ(error_of<InvalidParameterValue>([&]{ list->remove(n); }), "Index out of range");
	EXPECT_EQ(error_of<InvalidParameterValue>([&]{ list->insert(n+1, "x"); }), "Index out of range");
	list->insert(n, "last");
	EXPECT_EQ(list->get_item(n), "last");
}

TEST_F(ListTest, TinyFontAndLoader)
{
	KovTest::load_resources(res, "font \"tiny\" { default_size 0.5; }; style \"list-tiny\" { font \"tiny\"; };");
	List l(res);
	KovTest::load_text(l, "style \"tiny\"; size 50 10; item \"a\"; item \"b\";");
	EXPECT_EQ(l.get_row_height(), 1u);
	EXPECT_EQ(l.get_rows_visible(), 10u);
	EXPECT_EQ(l.get_n_items(), 2u);
	l.button_press(1, 9, 1);
	EXPECT_EQ(l.get_selected(), "a");
}

TEST_F(ListTest, StyleWithoutSlider)
{
	// Where the slider was, a press now picks the row: no invisible slider
	// is left behind from the earlier style.
	KovTest::load_resources(res, "style \"list-bare\" { special \"items\" { margin { top 5; bottom 5; }; }; };");
	list->set_style("bare");
	EXPECT_EQ(list->get_slider().get_geometry().w, 0u);
	list->button_press(74, 86, 1);
	list->button_release(74, 86, 1);
	EXPECT_EQ(selections, (Selections{ { 0, "0" } }));
}

TEST_F(ListTest, FontBeyondAnyRowHeight)
{
	// The data-file syntax writes no exponents: 1e30.
	KovTest::load_resources(res, "font \"huge\" { default_size 1"+std::string(30, '0')+"; }; style \"list-huge\" { font \"huge\"; };");
	list->set_style("huge");
	EXPECT_EQ(list->get_row_height(), 4294967295u);
	EXPECT_EQ(list->get_rows_visible(), 0u);
}

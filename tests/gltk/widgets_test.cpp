/*
 * Tests the GLtk widgets on a shared set of resources. It covers how buttons and toggles respond
 * to press, release and leave events, how widgets are built from layout text, and how indicator
 * and label state behaves. Each test builds its widgets on the fixture's Resources, which are
 * loaded with plain text before any test body runs. The names map collects the widgets that layout
 * text creates by name.
 */
#include <gtest/gtest.h>

#include "kov/gltk/button.h"
#include "kov/gltk/indicator.h"
#include "kov/gltk/label.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/toggle.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;

namespace {

struct WidgetsTest: testing::Test
{
	Resources res;
	WidgetMap names;

	// The resources are loaded in the constructor, so every widget made in a test body can rely on
	// them already being present.
	WidgetsTest() { KovTest::load_resources(res, KovTest::plain_text); }
};

} // namespace

TEST_F(WidgetsTest, ButtonClicks)
{
	// Each case is a sequence of events on a 50 by 20 button: p press, r
	// release, l leave, with the button and the point.
	struct Event
	{
		char kind;
		unsigned button;
		int x, y;
	};
	struct Case
	{
		const char *what;
		std::vector<Event> events;
		int clicks;
		bool active_after;
	};
	// A click counts only when the left button is released inside the 50 by 20 area. So 60,5
	// misses, while 49,19 is still inside. A release of button 3 leaves an earlier left press
	// active.
	const Case cases[] =
	{
		{ "click", { { 'p', 1, 5, 5 }, { 'r', 1, 5, 5 } }, 1, false },
		{ "release outside", { { 'p', 1, 5, 5 }, { 'r', 1, 60, 5 } }, 0, false },
		{ "out and back in", { { 'p', 1, 5, 5 }, { 'r', 1, 49, 19 } }, 1, false },
		{ "leave while pressed", { { 'p', 1, 5, 5 }, { 'l', 0, 0, 0 }, { 'r', 1, 5, 5 } }, 1, false },
		{ "right button", { { 'p', 3, 5, 5 }, { 'r', 3, 5, 5 } }, 0, false },
		{ "right release while held", { { 'p', 1, 5, 5 }, { 'r', 3, 5, 5 } }, 0, true },
		{ "release without press", { { 'r', 1, 5, 5 } }, 0, false },
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.what);
		Button b(res, "OK");
		b.set_size(50, 20);
		int clicks = 0;
		b.signal_clicked.connect([&] { ++clicks; });
		for(const Event &e: c.events)
		{
			if(e.kind=='p')
			{
				b.button_press(e.x, e.y, e.button);
				// Only a left press is expected to make the button active. A right press is judged
				// only at the end, through active_after.
				if(e.button==1)
				{
					EXPECT_EQ(b.get_state(), ACTIVE);
				}
			}
			else if(e.kind=='r')
				b.button_release(e.x, e.y, e.button);
			else
			{
				b.pointer_leave();
				EXPECT_EQ(b.get_state(), NORMAL);
			}
		}
		EXPECT_EQ(clicks, c.clicks);
		// The state is a bit set, as HOVER|ACTIVE elsewhere shows. ACTIVE is therefore tested with
		// a mask, so any other set bit does not affect the check.
		EXPECT_EQ((b.get_state()&ACTIVE)!=0, c.active_after);
	}
}

TEST_F(WidgetsTest, ButtonIsClearedAfterTheSignal)
{
	Button b(res);
	State during = NORMAL;
	// The handler records the state while the signal is being emitted. This shows that ACTIVE is
	// cleared only after the clicked signal returns.
	b.signal_clicked.connect([&] { during = b.get_state(); });
	b.button_press(0, 0, 1);
	b.button_release(0, 0, 1);
	EXPECT_EQ(during, ACTIVE);
	EXPECT_EQ(b.get_state(), NORMAL);
}

TEST_F(WidgetsTest, ToggleClicks)
{
	Toggle t(res);
	t.set_size(20, 20);
	std::vector<bool> values;
	t.signal_toggled.connect([&](bool v) { values.push_back(v); });

	// Setting the value from code emits no toggled signal, but it still moves the state to ACTIVE.
	t.set_value(true);
	EXPECT_TRUE(values.empty());
	EXPECT_EQ(t.get_state(), ACTIVE);

	t.button_press(1, 1, 1);
	EXPECT_EQ(t.get_state(), ACTIVE);
	t.button_release(1, 1, 1);
	EXPECT_EQ(values, std::vector<bool>{ false });
	EXPECT_EQ(t.get_state(), NORMAL);

	// Outside, the right button, or a release without press: no change.
	t.button_press(1, 1, 1);
	t.button_release(25, 1, 1);
	t.button_press(1, 1, 3);
	t.button_release(1, 1, 3);
	t.button_release(1, 1, 1);
	EXPECT_EQ(values.size(), 1u);
	EXPECT_FALSE(t.get_value());
}

TEST_F(WidgetsTest, LoadedFromLayout)
{
	Panel p(res);
	KovTest::load_text(p, R"(
		label "l" { text "Score"; position 1 2; };
		button "b" { text "Go"; size 30 10; };
		toggle "t" { text "Sound"; value true; };
		indicator "i" { visible false; };
	)", names);
	EXPECT_EQ(dynamic_cast<Label &>(*names["l"]).get_text(), "Score");
	EXPECT_EQ(names["l"]->get_geometry().y, 2);
	EXPECT_EQ(dynamic_cast<Button &>(*names["b"]).get_text(), "Go");
	Toggle &t = dynamic_cast<Toggle &>(*names["t"]);
	EXPECT_EQ(t.get_text(), "Sound");
	EXPECT_TRUE(t.get_value());
	EXPECT_EQ(t.get_state(), ACTIVE);
	EXPECT_FALSE(names["i"]->is_visible());
	EXPECT_EQ(p.get_children().size(), 4u);

	// A line that fails to load leaves the panel and the name map as they were. The child count
	// stays at four and x is never registered.
	EXPECT_EQ(KovTest::error_of<KeyError>([&]{ KovTest::load_text(p, "indicator \"x\" { text \"no\"; };", names); }),
		"test.data:1:\ntest.data:1: Unknown keyword (text)");
	EXPECT_EQ(p.get_children().size(), 4u);
	EXPECT_FALSE(names.count("x"));
}

TEST_F(WidgetsTest, IndicatorAndLabel)
{
	Indicator i(res);
	i.set_active(false);
	EXPECT_EQ(i.get_state(), NORMAL);
	i.pointer_enter();
	i.set_active(true);
	EXPECT_EQ(i.get_state(), HOVER|ACTIVE);
	i.set_active(false);
	EXPECT_EQ(i.get_state(), HOVER);

	Label l(res, "x");
	l.set_text("a much longer text");
	EXPECT_EQ(l.get_text(), "a much longer text");
	EXPECT_STREQ(l.get_class(), "label");
}

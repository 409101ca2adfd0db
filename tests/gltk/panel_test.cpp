/*
 * Tests how a Panel routes pointer and key events to its children and keeps track of pointer
 * focus, input focus and pointer grabs. It also tests how a Panel holds its children and loads
 * them from data text. PanelFixture builds a 100 by 100 panel with two overlapping Probes. Each
 * Probe appends every event it gets to a shared log, and take_log empties that log so each check
 * sees only new events. Probes report positions relative to their own origin: a press at panel
 * (35, 35) reaches b, at (30, 30), as 5 5. The tests also cover raising, hiding, removing and
 * deleting children, and style lookup.
 */
#include <gtest/gtest.h>

#include "kov/gltk/panel.h"
#include "kov/gltk/resources.h"
#include "kov/gltk/style.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;
using KovTest::error_of;
using KovTest::Probe;

namespace {

// A 100 by 100 panel with probes a at (10, 10) 30 by 30 and b at (30, 30)
// 30 by 30 (over a where they overlap).
struct PanelFixture : testing::Test
{
	Resources res;
	std::vector<std::string> log;
	// The comma operator loads the resources before the Panel is built from them. This works
	// because res is declared before panel and so is constructed first.
	Panel panel{(KovTest::load_resources(res, KovTest::plain_text), res)};
	Probe *a;
	Probe *b;

	PanelFixture()
	{
		panel.set_size(100, 100);
		a = add_probe("a", Geometry(10, 10, 30, 30));
		b = add_probe("b", Geometry(30, 30, 30, 30));
	}

	Probe *add_probe(const std::string &name, const Geometry &g)
	{
		// The probe is made on the heap and handed to the panel. The raw pointer is returned so
		// tests can inspect the probe and change it.
		Probe *p = new Probe(res, name, log);
		p->set_geometry(g);
		panel.add(*p);
		return p;
	}

	std::vector<std::string> take_log()
	{
		std::vector<std::string> result;
		// Swapping leaves log empty for the next check.
		result.swap(log);
		return result;
	}
};

typedef std::vector<std::string> Log;

// A widget that never looks its style up.
struct Bare: Widget
{
	// It has no style lookup of its own, so render has no style to draw with.
	explicit Bare(Resources &r): Widget(r) { }
	const char *get_class() const override { return "bare"; }
};

} // namespace

TEST_F(PanelFixture, TopmostChildGetsThePress)
{
	panel.button_press(35, 35, 1);
	panel.button_release(35, 35, 1);
	// The pointer enters and the input focus moves before the press is delivered.
	EXPECT_EQ(take_log(), (Log{"b enter", "b focus_in", "b press 5 5 1", "b release 5 5 1"}));
	EXPECT_EQ(panel.get_child_at(35, 35), b);

	// raise only changes stacking order, so it sends no events.
	panel.raise(*a);
	EXPECT_EQ(panel.get_child_at(35, 35), a);
	EXPECT_EQ(take_log(), Log{ });
	panel.button_press(35, 35, 1);
	// Pointer focus moves first (b leave, a enter), then input focus (b focus_out, a focus_in),
	// then the press reaches a at 35-10 = 25.
	EXPECT_EQ(take_log(), (Log{"b leave", "a enter", "b focus_out", "a focus_in", "a press 25 25 1"}));

	// Hidden children are passed over.
	a->set_visible(false);
	EXPECT_EQ(panel.get_child_at(35, 35), b);
}

TEST_F(PanelFixture, DragOntoSibling)
{
	panel.pointer_motion(15, 15);
	panel.button_press(15, 15, 1);
	panel.pointer_motion(50, 50);
	panel.button_press(50, 50, 3);
	panel.button_release(50, 50, 3);
	// The button-1 press grabs the pointer. A press and release of button 3 while it is held
	// leaves the grab as button 1.
	EXPECT_EQ(panel.get_pointer_grab(), 1u);
	// While grabbed, motion outside the panel still goes to a, in a's coordinates: 200-10 = 190
	// and -5-10 = -15.
	panel.pointer_motion(200, -5);
	// Releasing button 1 ends the grab. The pointer is over b, so a gets leave and b gets enter,
	// while input focus stays on a.
	panel.button_release(55, 55, 1);
	EXPECT_EQ(take_log(),
	          (Log{"a enter", "a motion 5 5", "a focus_in", "a press 5 5 1", "a motion 40 40", "a press 40 40 3",
	               "a release 40 40 3", "a motion 190 -15", "a release 45 45 1", "a leave", "b enter"}));
	EXPECT_EQ(panel.get_pointer_focus(), b);
	EXPECT_EQ(panel.get_pointer_grab(), 0u);
	EXPECT_EQ(panel.get_input_focus(), a);
}

TEST_F(PanelFixture, WidgetGrab)
{
	a->grab_on_press = true;
	panel.button_press(15, 15, 1);
	// A grab the widget asks for reports 255 and survives the release. Every later event goes to
	// a: -20-10 = -30 and 95-10 = 85.
	EXPECT_EQ(panel.get_pointer_grab(), 255u);
	panel.button_release(15, 15, 1);
	panel.pointer_motion(90, 90);
	panel.button_press(-20, 95, 2);
	EXPECT_EQ(take_log(),
	          (Log{"a enter", "a focus_in", "a press 5 5 1", "a release 5 5 1", "a motion 80 80", "a press -30 85 2"}));

	EXPECT_EQ(error_of<InvalidState>([&] { panel.grab_pointer(*b); }), "Pointer is already grabbed");
	// Only the holder may release a grab. Anyone else throws.
	EXPECT_EQ(error_of<Exception>([&] { panel.ungrab_pointer(*b); }), "Someone is trying to steal the pointer!");
	panel.grab_pointer(*a);
	// Ungrabbing also clears pointer focus, which logs a's leave.
	panel.ungrab_pointer(*a);
	EXPECT_EQ(panel.get_pointer_focus(), nullptr);
	EXPECT_EQ(take_log(), (Log{"a leave"}));
	// Nobody holds anything: nothing happens.
	panel.ungrab_pointer(*b);
	EXPECT_EQ(error_of<InvalidParameterValue>([&] { panel.set_pointer_focus(nullptr, 1); }),
	          "Can't grab on null widget");
}

TEST_F(PanelFixture, EmptySpaceAndOutside)
{
	panel.button_press(15, 15, 1);
	panel.button_release(15, 15, 1);
	take_log();
	// Presses on empty space or outside the panel change no focus. Motion outside logs nothing,
	// while motion over empty space inside ends a's pointer focus.
	panel.button_press(80, 80, 1);
	panel.button_press(-5, 15, 1);
	panel.button_release(-5, 15, 1);
	panel.pointer_motion(-5, 15);
	EXPECT_EQ(take_log(), Log{ });
	EXPECT_EQ(panel.get_input_focus(), a);
	EXPECT_EQ(panel.get_pointer_focus(), a);
	panel.pointer_motion(80, 80);
	EXPECT_EQ(take_log(), Log{"a leave"});
}

TEST_F(PanelFixture, KeysGoToTheInputFocus)
{
	// With no input focus, the key is dropped.
	panel.key_press(65, 0, 'A');
	EXPECT_EQ(take_log(), Log{ });
	panel.set_input_focus(b);
	// Bounds and visibility play no part.
	b->set_visible(false);
	// The log shows the key code and the character: 'A' is 65.
	panel.key_press(65, 0, 'A');
	panel.key_release(65, 0);
	EXPECT_EQ(take_log(), (Log{"b focus_in", "b key 65 65", "b key_release 65"}));

	// remove takes the input focus away (focus_out) and clears the parent. The test then deletes b
	// itself.
	panel.remove(*b);
	EXPECT_EQ(take_log(), Log{"b focus_out"});
	EXPECT_EQ(b->get_parent(), nullptr);
	panel.key_press(65, 0, 'A');
	EXPECT_EQ(take_log(), Log{ });
	delete b;
}

TEST_F(PanelFixture, NestedFocusLossAndLeave)
{
	Panel *inner = new Panel(res);
	inner->set_geometry(Geometry(50, 0, 50, 50));
	panel.add(*inner);
	Probe *c = new Probe(res, "c", log);
	c->set_geometry(Geometry(0, 0, 10, 10));
	inner->add(*c);

	panel.button_press(55, 5, 1);
	panel.button_release(55, 5, 1);
	EXPECT_EQ(take_log(), (Log{"c enter", "c focus_in", "c press 5 5 1", "c release 5 5 1"}));
	// The inner panel shows HOVER and FOCUS while its child holds them.
	EXPECT_EQ(inner->get_state(), HOVER | FOCUS);

	panel.button_press(15, 15, 1);
	// Focus and hover loss reach into the nested panel: c gets leave and focus_out, and inner
	// clears its input focus and its state.
	EXPECT_EQ(take_log(), (Log{"c leave", "a enter", "c focus_out", "a focus_in", "a press 5 5 1"}));
	EXPECT_EQ(inner->get_input_focus(), nullptr);
	EXPECT_EQ(inner->get_state(), NORMAL);
}

TEST_F(PanelFixture, HidingTheGrabHolder)
{
	panel.button_press(15, 15, 1);
	take_log();
	// Hiding the grab holder sends leave and drops the grab, but a keeps FOCUS and stays the input
	// focus. Showing it again sends nothing.
	a->set_visible(false);
	EXPECT_EQ(take_log(), Log{"a leave"});
	EXPECT_EQ(a->get_state(), FOCUS);
	EXPECT_EQ(panel.get_pointer_grab(), 0u);
	EXPECT_EQ(panel.get_input_focus(), a);
	a->set_visible(true);
	EXPECT_EQ(take_log(), Log{ });
	// Hiding a widget that has no parent is harmless.
	Probe lone(res, "lone", log);
	lone.set_visible(false);
	EXPECT_FALSE(lone.is_visible());
}

TEST_F(PanelFixture, OwnershipAndParents)
{
	Panel other(res);
	// The failed add leaves the other panel empty.
	EXPECT_EQ(error_of<InvalidState>([&] { other.add(*a); }), "Widget is already in a Panel");
	EXPECT_TRUE(other.get_children().empty());

	panel.button_press(15, 15, 1);
	take_log();
	// A destroyed child leaves no pointer behind.
	delete a;
	EXPECT_EQ(panel.get_pointer_focus(), nullptr);
	EXPECT_EQ(panel.get_input_focus(), nullptr);
	EXPECT_EQ(panel.get_children().size(), 1u);

	Probe lone(res, "lone", log);
	lone.set_parent(nullptr);
	EXPECT_EQ(lone.get_parent(), nullptr);
}

TEST_F(PanelFixture, StyleLookup)
{
	EXPECT_EQ(a->get_style(), res.get<Style>("probe"));
	a->set_style("big");
	// The style looked up is the class name, a dash and the style name.
	EXPECT_EQ(a->get_style(), res.get<Style>("probe-big"));
	// The failed lookup keeps the old style but still records the new name.
	EXPECT_EQ(error_of<KeyError>([&] { a->set_style("none"); }), "Item not found in collection (probe-none)");
	EXPECT_EQ(a->get_style_name(), "none");
	EXPECT_EQ(a->get_style(), res.get<Style>("probe-big"));
	a->set_style("");
	EXPECT_EQ(a->get_style(), res.get<Style>("probe"));

	Bare bare(res);
	EXPECT_EQ(error_of<InvalidState>([&]{ bare.render(); }),
		"Attempt to render a widget without a style (class=\"bare\")");

	// A panel whose style draws no children still routes events to them.
	panel.set_style("blind");
	panel.button_press(15, 15, 1);
	EXPECT_EQ(take_log(), (Log{ "a enter", "a focus_in", "a press 5 5 1" }));

	KovTest::load_resources(res, "graphic \"probe-odd\" { };");
	// "probe-odd" exists but is a graphic, so the type check fails.
	EXPECT_EQ(error_of<Exception>([&] { a->set_style("odd"); }), "Type mismatch on item 'probe-odd'");
}

TEST_F(PanelFixture, LoadsWidgetKeywords)
{
	Panel p(res);
	WidgetMap names;
	KovTest::load_text(p, "position 3 -4; size 50 60; style \"blind\"; visible false;", names);
	EXPECT_EQ(p.get_geometry().x, 3);
	EXPECT_EQ(p.get_geometry().y, -4);
	EXPECT_EQ(p.get_geometry().w, 50u);
	EXPECT_EQ(p.get_geometry().h, 60u);
	EXPECT_EQ(p.get_style(), res.get<Style>("panel-blind"));
	EXPECT_FALSE(p.is_visible());
	// Unnamed settings put nothing in the map.
	EXPECT_TRUE(names.empty());
}

TEST_F(PanelFixture, LoadsNestedPanels)
{
	Panel p(res);
	WidgetMap names;
	KovTest::load_text(p, R"(
		panel "outer" { size 80 80; panel "inner" { position 5 5; }; panel "twice" { }; };
		panel "twice" { position 1 1; };
	)",
	                   names);
	// Three distinct names: the two "twice" panels share one entry.
	ASSERT_EQ(names.size(), 3u);
	Panel *outer = dynamic_cast<Panel *>(names["outer"]);
	ASSERT_TRUE(outer);
	EXPECT_EQ(outer->get_children().size(), 2u);
	EXPECT_EQ(names["inner"]->get_parent(), outer);
	// The later widget of a name wins the map; both stay in their panels.
	EXPECT_EQ(names["twice"]->get_parent(), &p);
	EXPECT_EQ(p.get_children().size(), 2u);

	// A failing block leaves neither the panel nor the map changed, and no
	// name of the failed panel's children behind.
	EXPECT_EQ(
	    error_of<KeyError>(
	        [&]
	        { KovTest::load_text(p, "panel \"bad\" { panel \"deep\" { }; panel \"inner\" { }; bogus 1; };", names); }),
	    "test.data:1:\ntest.data:1: Unknown keyword (bogus)");
	// "inner" still maps to outer's child, not to the one in the failed block.
	EXPECT_EQ(names.size(), 3u);
	EXPECT_FALSE(names.count("deep"));
	EXPECT_EQ(names["inner"]->get_parent(), outer);
	EXPECT_EQ(p.get_children().size(), 2u);

	// A style that fails inside a panel block throws some Exception, and no child is added.
	EXPECT_NE(error_of<Exception>([&] { KovTest::load_text(p, "panel \"x\" { style \"none\"; };", names); }), "");
	EXPECT_EQ(p.get_children().size(), 2u);
}

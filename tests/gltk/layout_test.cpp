/*
 * Tests that UserInterface turns a layout text into a widget tree and a list of logic bindings,
 * and that a Connector turns those bindings into calls on the application. The fixture opens a
 * window and loads plain-text resources before it builds the UserInterface. TestConnector
 * registers one action per binding type. Connector::connect walks the Logic's bindings in order
 * and runs the action for each binding's type. Actions either call a handler at once or, for
 * ConnSignal, hook a widget's signal to a method of the object from get_object. Other tests cover
 * loader errors, wrong widget classes, unknown binding types and an action name that is added
 * twice.
 */
#include <typeinfo>

#include <gtest/gtest.h>

#include "kov/gltk/button.h"
#include "kov/gltk/connector.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/entry.h"
#include "kov/gltk/hslider.h"
#include "kov/gltk/indicator.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/logic.h"
#include "kov/gltk/table.h"
#include "kov/gltk/toggle.h"
#include "kov/gltk/user_interface.h"
#include "kov/gltk/vslider.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;
using KovTest::error_of;

namespace {

// One block of each widget kind, then two logic blocks. The bind strings show how type and data
// split at the first colon: "show_panel:main" gives type show_panel and data main, "a:b:c" gives a
// and b:c, and ":x" gives an empty type and x.
const char *const every_kind = R"(
	root {
		size 400 300;
		panel "main" {
			size 400 300;
			label "title" { text "Title"; };
			button "ok" { text "OK"; size 80 20; };
			button "quit" { text "Quit"; position 100 0; size 80 20; };
			toggle "sound" { value true; };
			indicator "lamp" { };
			hslider "volume" { range 0 10; step 1; value 5; size 100 20; };
			vslider "scroll" { size 20 100; };
			entry "name" { size 100 20; };
			list "levels" { item "a"; item "b"; size 100 100; };
			dropdown "resolution" { item "800x600"; size 100 20; };
			table "scores" { rows 2; columns 2; cell_text 0 0 "x"; };
		};
	};
	logic {
		bind "levels" "levels";
		bind "ok" "show_panel:main";
		bind "quit" "quit";
	};
	logic {
		bind "title" "a:b:c";
		bind "lamp" ":x";
	};
)";

class LayoutTest: public KovTest::XWindowTest
{
protected:
	std::unique_ptr<Resources> res;
	std::unique_ptr<UserInterface> ui;

	void SetUp() override
	{
		XWindowTest::SetUp();
		// When the base fixture skips the test, return before anything touches the window.
		if(IsSkipped())
			return;
		open_window();
		res.reset(new Resources);
		KovTest::load_resources(*res, KovTest::plain_text);
		ui.reset(new UserInterface(*res, *window));
	}

	void TearDown() override
	{
		// The UserInterface was built on *window, so it is released before the base class's
		// teardown runs.
		ui.reset();
		XWindowTest::TearDown();
	}
};

// The application's side: an object with a method bound to a button.
struct App: sigc::trackable
{
	// Counts calls to quit, so a test can tell which button clicks reached the application.
	int quits = 0;
	void quit() { ++quits; }
};

struct TestConnector: Connector
{
	// Returned by get_object as the object whose method a ConnSignal action connects.
	App &app;
	// One text entry per handler call, in the order connect reaches the bindings.
	std::vector<std::string> calls;

	explicit TestConnector(App &a): app(a)
	{
		// ConnFunc0 calls the member with only the widget, cast to List. ConnFunc1 also passes the
		// binding's data string.
		add("levels", new ConnFunc0<TestConnector, List>(&TestConnector::levels));
		add("show_panel", new ConnFunc1<TestConnector, Button>(&TestConnector::show_panel));
		add("setting", new ConnFunc1<TestConnector, Widget>(&TestConnector::setting));
		// This records nothing at connect time. It connects the button's signal_clicked to
		// App::quit, so its effect shows only on a later click.
		add("quit", new ConnSignal<TestConnector, Button, sigc::signal<void>, void (App::*)()>(&Button::signal_clicked,
			&App::quit));
	}

	App &get_object() { return app; }

	void levels(List &l) { calls.push_back("levels "+std::to_string(l.get_n_items())); }
	void show_panel(Button &b, const std::string &d) { calls.push_back("show_panel "+b.get_text()+" "+d); }
	void setting(Widget &w, const std::string &d) { calls.push_back(std::string("setting ")+w.get_class()+" "+d); }
};

// Records its own deletion.
struct CountedAction: ConnAction
{
	bool &deleted;

	explicit CountedAction(bool &d): deleted(d) { }
	~CountedAction() override { deleted = true; }
	void connect(Connector &, Widget &, const std::string &) const override { }
};

// A button-1 press and release at (1, 1), inside every button these tests make, count as one
// click.
void click(Button &b)
{
	b.button_press(1, 1, 1);
	b.button_release(1, 1, 1);
}

} // namespace

TEST_F(LayoutTest, LoadsEveryKind)
{
	KovTest::load_text(*ui, every_kind);
	EXPECT_EQ(ui->get_root().get_geometry().w, 400u);
	EXPECT_EQ(ui->get_widget<Label>("title").get_text(), "Title");
	EXPECT_EQ(ui->get_widget<Toggle>("sound").get_value(), true);
	EXPECT_EQ(ui->get_widget<HSlider>("volume").get_value(), 5);
	// "scroll" sets no range, so this max is the slider's default.
	EXPECT_EQ(ui->get_widget<Slider>("scroll").get_max(), 1);
	EXPECT_EQ(ui->get_widget<List>("levels").get_n_items(), 2u);
	EXPECT_EQ(ui->get_widget<Dropdown>("resolution").get_list().get_n_items(), 1u);
	EXPECT_EQ(ui->get_widget<Table>("scores").get_cell_text(0, 0), "x");
	EXPECT_EQ(ui->get_widget<Entry>("name").get_text(), "");
	EXPECT_STREQ(ui->get_widget<Widget>("lamp").get_class(), "indicator");
	// All 11 widget lines of the "main" block become its children.
	EXPECT_EQ(ui->get_widget<Panel>("main").get_children().size(), 11u);

	EXPECT_EQ(error_of<KeyError>([&]{ ui->get_widget<Widget>("nope"); }), "Unknown widget (nope)");
	// "title" is a Label, so asking for a Button throws instead of casting.
	EXPECT_EQ(error_of<Exception>([&]{ ui->get_widget<Button>("title"); }), "Widget type mismatch");

	std::vector<std::string> seen;
	for(const Logic::Binding &b: ui->get_logic().get_bindings())
		seen.push_back(std::string(b.widget->get_class())+"|"+b.type+"|"+b.data);
	// Bindings come out in file order across both logic blocks, with empty data when the string
	// has no colon.
	EXPECT_EQ(seen, (std::vector<std::string>{ "list|levels|", "button|show_panel|main", "button|quit|",
		"label|a|b:c", "indicator||x" }));
}

TEST_F(LayoutTest, LogicBeforeRootFails)
{
	// Widget names are resolved while the logic block loads, so "ok" is unknown before root. Each
	// level of nesting in the loader adds one "test.data:1:" prefix.
	EXPECT_EQ(error_of<KeyError>([&]{ KovTest::load_text(*ui, "logic { bind \"ok\" \"quit\"; }; root { button \"ok\" { }; };"); }),
		"test.data:1:\ntest.data:1:\nUnknown widget (ok)");
}

TEST_F(LayoutTest, ConnectorReachesTheApplication)
{
	KovTest::load_text(*ui, R"(
		root { list "levels" { item "a"; }; button "ok" { text "OK"; size 10 10; }; button "quit" { size 10 10; };
			label "title" { }; };
		logic { bind "levels" "levels"; bind "ok" "show_panel:main"; bind "quit" "quit"; bind "title" "setting:x:y"; };
	)");
	App app;
	{
		// The connector lives in its own scope, so it is gone before the clicks below. The quit
		// connection made through it keeps working.
		TestConnector conn(app);
		conn.connect(ui->get_logic());
		// "quit" has no entry because ConnSignal only connects. "setting:x:y" passes x:y as data.
		EXPECT_EQ(conn.calls, (std::vector<std::string>{ "levels 1", "show_panel OK main", "setting label x:y" }));
	}
	click(ui->get_widget<Button>("quit"));
	EXPECT_EQ(app.quits, 1);
	// show_panel ran once, at connect time. Clicking "ok" leaves quits alone.
	click(ui->get_widget<Button>("ok"));
	EXPECT_EQ(app.quits, 1);

	// Nothing to connect succeeds.
	TestConnector(app).connect(Logic());
}

TEST(ConnectorTest, Failures)
{
	Resources res;
	KovTest::load_resources(res, KovTest::plain_text);
	Panel panel(res);
	WidgetMap names;
	KovTest::load_text(panel, "button \"b\" { size 5 5; }; label \"l\" { }; button \"c\" { size 5 5; };", names);

	App app;
	Logic wrong_class;
	KovTest::load_text(wrong_class, "bind \"b\" \"quit\"; bind \"l\" \"quit\"; bind \"c\" \"quit\";", names);
	TestConnector conn(app);
	// connect throws on "l", a Label. "b" was connected before the throw and "c" after it was not,
	// so only one of the two clicks counts.
	EXPECT_THROW(conn.connect(wrong_class), std::bad_cast);
	click(dynamic_cast<Button &>(*names["b"]));
	click(dynamic_cast<Button &>(*names["c"]));
	EXPECT_EQ(app.quits, 1);

	Logic unknown;
	KovTest::load_text(unknown, "bind \"b\" \"levels_of_doom\";", names);
	// A type with no registered action throws KeyError.
	EXPECT_EQ(error_of<KeyError>([&]{ conn.connect(unknown); }), "Unknown binding type (levels_of_doom)");

	bool first_deleted = false, second_deleted = false;
	// Adding a second action under the same name deletes the first at once, while the second stays
	// alive.
	conn.add("x", new CountedAction(first_deleted));
	conn.add("x", new CountedAction(second_deleted));
	EXPECT_TRUE(first_deleted);
	EXPECT_FALSE(second_deleted);
}

TEST(ConnectorTest, LogicLoader)
{
	Resources res;
	KovTest::load_resources(res, KovTest::plain_text);
	Panel panel(res);
	WidgetMap names;
	KovTest::load_text(panel, "label \"l\" { };", names);
	Logic logic;
	// The bad second bind throws, but the first binding stays in the logic.
	EXPECT_EQ(error_of<KeyError>([&]{ KovTest::load_text(logic, "bind \"l\" \"levels\"; bind \"m\" \"x\";", names); }),
		"test.data:1:\nUnknown widget (m)");
	ASSERT_EQ(logic.get_bindings().size(), 1u);
	EXPECT_EQ(logic.get_bindings().front().type, "levels");
	EXPECT_EQ(logic.get_bindings().front().data, "");
}

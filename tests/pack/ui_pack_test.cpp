// The bundled user interface: its fonts cover the characters the game shows,
// every style has the parts its widget class draws, the layouts hold every
// widget the game's screens look up, every binding of the menus is one the
// menus can connect, and nothing is drawn out of place.
#include <functional>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov/codecs/utf8.h"
#include "kov/gl/font.h"
#include "kov/gltk/button.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/entry.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/logic.h"
#include "kov/gltk/root.h"
#include "kov/gltk/slider.h"
#include "kov/gltk/style.h"
#include "kov/gltk/table.h"
#include "kov/gltk/toggle.h"
#include "tests/pack/ui_pack.h"

using namespace Kov::GLtk;

namespace {

// Fixture whose UiPack is shared by every test of the suite: it is loaded once in SetUpTestSuite
// and released after the last test, so widget state one test changes would carry into the next,
// though the tests in this file only read from it.
class UiPackTest: public testing::Test
{
protected:
	static std::unique_ptr<KovTest::UiPack> pack;

	// gtest calls this once before the suite's first test, so every test finds pack already
	// filled.
	static void SetUpTestSuite() { pack.reset(new KovTest::UiPack); }
	static void TearDownTestSuite() { pack.reset(); }
};

// Definition of the static member; it stays null until SetUpTestSuite runs.
std::unique_ptr<KovTest::UiPack> UiPackTest::pack;

// The parts each widget class draws by name.
const std::map<std::string, std::vector<std::string>> special_parts = {
	{ "root", { "children" } },
	{ "panel", { "children" } },
	{ "label", { "text" } },
	{ "button", { "text" } },
	{ "toggle", { "text" } },
	{ "indicator", { } },
	{ "entry", { "text", "cursor" } },
	{ "list", { "items", "selection", "slider" } },
	{ "dropdown", { "text", "list" } },
	{ "table", { "cells" } },
	{ "hslider", { "slider" } },
	{ "vslider", { "slider" } }
};

// Linear search by name through the style's parts. It returns the first match, or null when no
// part has that name, and the pointer refers into the style, so it is valid only as long as the
// style is.
const Part *find_part(const Style &style, const std::string &name)
{
	for(const Part &p: style.get_parts())
		if(p.get_name()==name)
			return &p;
	return nullptr;
}

// Collects the names in special_parts for cls that the style lacks, each with a leading space. For
// example, an entry style with only a "text" part gives " cursor", and an empty result means
// nothing is missing. special_parts.at throws for a class not in the table, so callers filter
// first.
std::string missing_parts(const Style &style, const std::string &cls)
{
	std::string missing;
	for(const std::string &name: special_parts.at(cls))
		if(!find_part(style, name))
			missing += " "+name;
	return missing;
}

// Half-open intersection: rectangles that only touch do not overlap, e.g. a at x 0 with width 10
// and b at x 10 fail 10<10. The widths are cast to int so that sums with a negative position stay
// signed.
bool overlap(const Geometry &a, const Geometry &b)
{
	return a.x<b.x+static_cast<int>(b.w) && b.x<a.x+static_cast<int>(a.w) && a.y<b.y+static_cast<int>(b.h)
		&& b.y<a.y+static_cast<int>(a.h);
}

// True when g lies inside a w x h area starting at 0,0, the parent panel's own coordinates. x and
// y are checked non-negative first, so the unsigned sums that follow cannot start from a negative
// position.
bool inside(const Geometry &g, unsigned w, unsigned h)
{
	return g.x>=0 && g.y>=0 && g.x+g.w<=w && g.y+g.h<=h;
}

// The text a widget shows from the layout, if it is one that shows a text.
bool static_text(const Widget &w, std::string &text)
{
	// Only Label, Button and Toggle count. For any other class the function returns false and
	// leaves text untouched.
	if(const Label *l = dynamic_cast<const Label *>(&w))
		text = l->get_text();
	else if(const Button *b = dynamic_cast<const Button *>(&w))
		text = b->get_text();
	else if(const Toggle *t = dynamic_cast<const Toggle *>(&w))
		text = t->get_text();
	else
		return false;
	return true;
}

// The three layouts the pack is expected to hold, walked by the geometry test.
const char *const layouts[] = { "game", "frontend", "editor" };

} // namespace

TEST_F(UiPackTest, FontsCoverLatin1AndMicro)
{
	Resources &res = pack->get_resources();
	// Every font the pack holds is checked, not just the default one.
	std::list<std::string> names = res.get_names<Kov::GL::Font>();
	ASSERT_GE(names.size(), 2u);
	// Compared by address: the default font must be the very object named sans_17, not an equal
	// copy.
	EXPECT_EQ(&res.get_default_font(), res.get<Kov::GL::Font>("sans_17"));

	// U+03BC is the Greek mu of the test's name. The loop below adds printable ASCII, 32 through
	// 126.
	std::vector<unsigned> codes = { 0x3BC };
	for(unsigned c=32; c<127; ++c)
		codes.push_back(c);
	// The soft hyphen shows only where a line breaks, which no text here does.
	for(unsigned c=160; c<256; ++c)
		if(c!=0xAD)
			codes.push_back(c);
	for(const std::string &name: names)
	{
		SCOPED_TRACE(name);
		const Kov::GL::Font &font = *res.get<Kov::GL::Font>(name);
		// Getting the texture must not throw, so each font's glyph image has to load.
		EXPECT_NO_THROW(font.get_texture());
		// A list's rows are as high as its font's default size.
		EXPECT_GE(font.get_default_size(), 1.0f);
		// A positive ascent and a negative descent make ascent minus descent positive; the layout
		// test uses that difference as a text's height.
		EXPECT_GT(font.get_ascent(), 0.0f);
		EXPECT_LT(font.get_descent(), 0.0f);
		// A character missing from a font is reported with its code and the font name from
		// SCOPED_TRACE.
		for(unsigned c: codes)
			EXPECT_GT(font.get_glyph_advance(c), 0.0f) << "character " << c;
	}
}

// Styles are named after their class, or the class, "-" and a variant.
TEST_F(UiPackTest, EveryStyleHasThePartsItsClassDraws)
{
	Resources &res = pack->get_resources();
	std::map<std::string, unsigned> per_class;
	for(const std::string &name: res.get_names<Style>())
	{
		// The class is the name up to the first '-', or the whole name when it has none, because
		// substr with npos takes everything. For example, "label-number" gives "label".
		std::string cls = name.substr(0, name.find('-'));
		// Styles that are not widget classes, such as splash and float, skip the part check here
		// and are checked below.
		if(!special_parts.count(cls))
			continue;
		++per_class[cls];
		EXPECT_EQ(missing_parts(*res.get<Style>(name), cls), "") << name;
	}
	// Every class has its plain style: widgets look it up when they are made.
	for(const auto &c: special_parts)
		EXPECT_TRUE(res.get<Style>(c.first)) << c.first;
	EXPECT_TRUE(res.get<Style>("label-number")) << "the award screen's numbers";

	// The play state's big messages and the texts of collected bonuses.
	for(const char *name: { "splash", "float" })
	{
		// These styles belong to no widget class, so only their fonts are checked.
		const Style *style = res.get<Style>(name);
		ASSERT_TRUE(style) << name;
		EXPECT_NO_THROW(style->get_font().get_texture()) << name;
		EXPECT_GE(style->get_font().get_default_size(), 1.0f) << name;
	}
}

TEST_F(UiPackTest, ScreensFindTheirWidgets)
{
	// Selects which typed get_widget call to make, since the template argument cannot come from
	// the table at run time.
	enum Class { LABEL, BUTTON, PANEL, LIST, ENTRY, DROPDOWN };
	static const struct
	{
		const char *layout;
		Class cls;
		std::vector<const char *> names;
	} lookups[] = {
		{ "game", LABEL, { "lbl_score", "lbl_level", "lbl_lives", "lbl_framerate", "lbl_tickperf", "lbl_objects",
			"lbl_contacts", "lbl_total_score", "lbl_award_name" } },
		{ "game", PANEL, { "pnl_perfdata", "pnl_awards" } },
		{ "frontend", PANEL, { "pnl_mainmenu", "pnl_capture_control" } },
		{ "frontend", LABEL, { "lbl_control_name" } },
		{ "editor", DROPDOWN, { "drp_brick_types", "drp_brick_colors" } },
		{ "editor", BUTTON, { "btn_exit", "btn_play", "btn_save", "btn_load", "btn_new", "btn_properties",
			"btn_filesel_ok", "btn_filesel_cancel", "btn_properties_ok", "btn_properties_cancel" } },
		{ "editor", PANEL, { "pnl_filesel", "pnl_properties" } },
		{ "editor", LABEL, { "lbl_filesel_title", "lbl_properties_title" } },
		{ "editor", LIST, { "lst_files" } },
		{ "editor", ENTRY, { "ent_filename", "ent_width", "ent_height", "ent_title" } }
	};

	for(const auto &l: lookups)
	{
		// get_layout throws for an unknown layout name, and that throw is outside any EXPECT, so
		// it would end the test.
		UserInterface &ui = pack->get_layout(l.layout);
		for(const char *name: l.names)
		{
			SCOPED_TRACE(std::string(l.layout)+" "+name);
			// A lookup that throws counts as one failure, and the loop goes on with the next name.
			switch(l.cls)
			{
			case LABEL: EXPECT_NO_THROW(ui.get_widget<Label>(name)); break;
			case BUTTON: EXPECT_NO_THROW(ui.get_widget<Button>(name)); break;
			case PANEL: EXPECT_NO_THROW(ui.get_widget<Panel>(name)); break;
			case LIST: EXPECT_NO_THROW(ui.get_widget<List>(name)); break;
			case ENTRY: EXPECT_NO_THROW(ui.get_widget<Entry>(name)); break;
			case DROPDOWN: EXPECT_NO_THROW(ui.get_widget<Dropdown>(name)); break;
			}
		}
	}

	// Shown by the screens when they need them; the menus open on the main menu.
	EXPECT_FALSE(pack->get_layout("game").get_widget<Panel>("pnl_awards").is_visible());
	// These lookups are not wrapped in EXPECT_NO_THROW, so a missing panel here ends the test with
	// an exception.
	EXPECT_FALSE(pack->get_layout("editor").get_widget<Panel>("pnl_filesel").is_visible());
	EXPECT_FALSE(pack->get_layout("editor").get_widget<Panel>("pnl_properties").is_visible());
	EXPECT_TRUE(pack->get_layout("frontend").get_widget<Panel>("pnl_mainmenu").is_visible());
}

TEST_F(UiPackTest, MenuBindingsConnect)
{
	UserInterface &ui = pack->get_layout("frontend");
	static const std::set<std::string> controls = { "move_left", "move_right", "flip_left", "flip_right", "turbo",
		"pause" };
	static const std::set<std::string> flags = { "fullscreen", "vertex_buffers", "simple_models", "use_shaders", "glow",
		"reflection", "shadows", "explosions", "optimize_physics", "music_enabled", "sfx_enabled" };
	static const std::set<std::string> numbers = { "shadow_quality", "difficulty", "physics_quality", "sensitivity",
		"speed", "music_volume", "sfx_volume" };
	static const std::set<std::string> button_types = { "close_panel", "control", "editor", "quit", "save_settings",
		"show_panel", "start_selected_level", "start_series" };

	// Number of bindings seen for each type, used for the reachability checks after the loop.
	std::map<std::string, unsigned> types;
	std::set<std::string> bound_controls;
	std::set<std::string> bound_settings;
	// Each binding is checked twice: first that its widget has the class its type needs, then, for
	// show_panel and control, that its data names something that exists.
	for(const Logic::Binding &b: ui.get_logic().get_bindings())
	{
		SCOPED_TRACE(b.type+":"+b.data);
		++types[b.type];
		// dynamic_cast gives null for a widget of another class, which makes the expectation fail.
		if(button_types.count(b.type))
			EXPECT_TRUE(dynamic_cast<Button *>(b.widget));
		else if(b.type=="levels" || b.type=="highscore_levels")
			EXPECT_TRUE(dynamic_cast<List *>(b.widget));
		else if(b.type=="highscore_table")
		{
			const Table *t = dynamic_cast<Table *>(b.widget);
			// ASSERT returns from the test on a null table, so get_columns is never called through
			// null.
			ASSERT_TRUE(t);
			EXPECT_GE(t->get_columns(), 4u);
		}
		else if(b.type=="resolution")
			EXPECT_TRUE(dynamic_cast<Dropdown *>(b.widget));
		else if(b.type=="setting")
		{
			// The name is recorded before it is checked, so an unknown setting also makes the
			// final set comparison fail.
			bound_settings.insert(b.data);
			if(flags.count(b.data))
				EXPECT_TRUE(dynamic_cast<Toggle *>(b.widget));
			else
			{
				// A setting that is neither a flag nor a number fails here.
				EXPECT_TRUE(numbers.count(b.data));
				EXPECT_TRUE(dynamic_cast<Slider *>(b.widget) || dynamic_cast<Dropdown *>(b.widget));
			}
		}
		else
			ADD_FAILURE() << "unknown binding type";

		// The data of a show_panel binding must name a Panel in this same layout.
		if(b.type=="show_panel")
			EXPECT_NO_THROW(ui.get_widget<Panel>(b.data));
		else if(b.type=="control")
		{
			EXPECT_TRUE(controls.count(b.data));
			bound_controls.insert(b.data);
		}
	}

	// Every feature of the menus is reachable.
	for(const char *t: { "levels", "start_selected_level", "highscore_levels", "highscore_table", "resolution",
			"save_settings", "editor", "quit", "start_series" })
		EXPECT_GE(types[t], 1u) << t;
	// Exactly one levels list and one score table may be bound, while other types may appear more
	// than once.
	EXPECT_EQ(types["levels"], 1u);
	EXPECT_EQ(types["highscore_table"], 1u);
	// Set equality: every control must be bound and no other; a control bound twice collapses into
	// one entry.
	EXPECT_EQ(bound_controls, controls);
	std::set<std::string> settings = flags;
	settings.insert(numbers.begin(), numbers.end());
	// The bound settings must be exactly the flags together with the numbers.
	EXPECT_EQ(bound_settings, settings);
}

TEST_F(UiPackTest, WidgetsKeepInsideTheirPanelsWithoutOverlapping)
{
	// One decoder is reused for every text measured.
	Kov::Codecs::Utf8::Decoder decoder;
	for(const char *name: layouts)
	{
		const Root &root = pack->get_layout(name).get_root();
		// The layouts are drawn on 800 x 600, scaled to the window.
		EXPECT_EQ(root.get_geometry().w, 800u) << name;
		EXPECT_EQ(root.get_geometry().h, 600u) << name;

		// Held in a std::function so that the lambda can call itself by name. A child's geometry
		// is taken relative to its panel, which is why inside compares it with pg.w and pg.h from
		// 0,0.
		std::function<void(const Panel &)> check = [&](const Panel &panel) {
			const Geometry &pg = panel.get_geometry();
			// Non-panel children only. Overlap is checked among siblings of one panel, so nested
			// panels and their contents are compared only with their own siblings.
			std::vector<const Widget *> leaves;
			for(const Widget *w: panel.get_children())
			{
				const Geometry &g = w->get_geometry();
				std::string where = std::string(name)+": "+w->get_class()+" at "+std::to_string(g.x)+", "
					+std::to_string(g.y);
				EXPECT_TRUE(inside(g, pg.w, pg.h)) << where << " reaches out of its panel";

				// A dropdown's list opens in the 100 pixels below it.
				if(dynamic_cast<const Dropdown *>(w))
				{
					EXPECT_GE(g.y, 100) << where << ": its list would open outside the panel";
				}

				std::string text;
				// Widgets that show no text, and empty texts, are skipped.
				if(static_text(*w, text) && !text.empty())
				{
					const Style &style = *w->get_style();
					const Part *part = find_part(style, "text");
					ASSERT_TRUE(part);
					const Kov::GL::Font &font = style.get_font();
					float size = font.get_default_size();
					// Font units times the default size, truncated to whole pixels: a width of 5.3
					// units at size 17 gives 90.1, stored as 90.
					unsigned tw = font.get_string_width(text, decoder)*size;
					// Height is the ascent minus the negative descent, times the size. Unlike the
					// width, no margins are added to it.
					unsigned th = (font.get_ascent()-font.get_descent())*size;
					const Sides &m = part->get_margin();
					EXPECT_LE(tw+m.left+m.right, g.w) << where << ": \"" << text << "\" is too wide";
					EXPECT_LE(th, g.h) << where << ": \"" << text << "\" is too high";
				}

				// Panels are walked into recursively and kept out of their parent's overlap check.
				if(const Panel *p = dynamic_cast<const Panel *>(w))
					check(*p);
				else
					leaves.push_back(w);
			}
			// Each unordered pair is compared once, because j starts after i.
			for(std::size_t i=0; i<leaves.size(); ++i)
				for(std::size_t j=i+1; j<leaves.size(); ++j)
					EXPECT_FALSE(overlap(leaves[i]->get_geometry(), leaves[j]->get_geometry()))
						<< name << ": " << leaves[i]->get_class() << " and " << leaves[j]->get_class() << " at "
						<< leaves[j]->get_geometry().x << ", " << leaves[j]->get_geometry().y << " overlap";
		};
		// The walk starts at the Root, checked as a Panel over its 800 x 600 area.
		check(root);
	}
}

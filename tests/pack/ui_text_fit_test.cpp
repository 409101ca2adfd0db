// The screens' lists and tables keep their texts where they belong: the
// high-score table cuts a text at its cell, the level list shows no scroll
// knob while every level fits, and the editor's type and colour lists keep
// their names clear of the scroll bar; the settings' save error breaks its
// reason and file into lines inside its label.  Each check draws a screen
// twice, with and without the texts, so that the pixels that differ are the
// texts' own.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "game/app/file_error.h"
#include "kov/gl/texture.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/part.h"
#include "kov/gltk/root.h"
#include "kov/gltk/style.h"
#include "kov/gltk/table.h"
#include "kov/gltk/vslider.h"
#include "tests/pack/pack_files.h"
#include "tests/pack/ui_pack.h"
#include "tests/support/screenshot.h"
#include "tests/support/widget_place.h"

using namespace Kov::GLtk;
using KovTest::in_layout;

namespace {

const unsigned width = 800;
const unsigned height = 600;

// A picture of the whole layout, rows bottom to top, in layout pixels.
struct Picture
{
	std::vector<unsigned char> rgba;

	const unsigned char *at(int x, int y) const { return &rgba[(std::size_t(y)*width+x)*4]; }

	bool differs(const Picture &other, int x, int y, int tolerance = 0) const
	{
		const unsigned char *a = at(x, y), *b = other.at(x, y);
		for(unsigned i=0; i<3; ++i)
			if(std::abs(int(a[i])-int(b[i]))>tolerance)
				return true;
		return false;
	}
};

bool contains(const Geometry &g, int x, int y)
{
	return x>=g.x && x<g.x+static_cast<int>(g.w) && y>=g.y && y<g.y+static_cast<int>(g.h);
}

// The pixels where two pictures differ.
struct Difference
{
	unsigned count = 0;
	// Those outside the rectangle given to compare.
	unsigned outside = 0;
	int min_x = width, max_x = -1;

	Difference(const Picture &a, const Picture &b, const Geometry &area)
	{
		for(unsigned y=0; y<height; ++y)
			for(unsigned x=0; x<width; ++x)
				if(a.differs(b, x, y))
				{
					++count;
					if(!contains(area, x, y))
						++outside;
					min_x = std::min<int>(min_x, x);
					max_x = std::max<int>(max_x, x);
				}
	}
};

class UiTextFitTest: public testing::Test
{
protected:
	static std::unique_ptr<KovTest::UiPack> pack;
	static std::unique_ptr<KovTest::UiCanvas> canvas;

	static void SetUpTestSuite()
	{
		pack.reset(new KovTest::UiPack);
		canvas.reset(new KovTest::UiCanvas(width, height));
	}

	static void TearDownTestSuite()
	{
		canvas.reset();
		pack.reset();
	}

	template<typename W>
	static W &widget(const std::string &layout, const std::string &name)
	{
		return pack->get_layout(layout).get_widget<W>(name);
	}

	// Draws a layout as the screens do; saved when given a name.
	static Picture draw(const std::string &layout, const std::string &name = std::string())
	{
		const Root &root = pack->get_layout(layout).get_root();
		EXPECT_TRUE(canvas->begin(root, width, height));
		glColor4f(1, 1, 1, 1);
		root.render();
		Kov::GL::Texture::unbind();

		Picture picture;
		picture.rgba.resize(std::size_t(width)*height*4);
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
		if(!name.empty())
			KovTest::save_screenshot("ui_fit_"+name, width, height);
		return picture;
	}

	// Shows one screen of the menus over their backdrop, as the menu state does.
	static void show_screen(const std::string &name)
	{
		for(Widget *w: pack->get_layout("frontend").get_root().get_children())
			if(dynamic_cast<Panel *>(w) && w!=&widget<Panel>("frontend", "pnl_backdrop"))
				w->set_visible(w==&widget<Panel>("frontend", name));
	}
};

std::unique_ptr<KovTest::UiPack> UiTextFitTest::pack;
std::unique_ptr<KovTest::UiCanvas> UiTextFitTest::canvas;

} // namespace

// Each text alone in its cell: what it draws stays inside the cell.  The
// widest score and a date of our time show whole; a long name and a date far
// off are cut where the cell's right margin begins.
TEST_F(UiTextFitTest, HighScoreTextsStayInTheirCells)
{
	show_screen("pnl_highscores");
	Table &table = widget<Table>("frontend", "tbl_highscores");
	static const struct
	{
		unsigned column;
		const char *text;
		bool whole;
	} cells[] = { { 0, "4294967295", true }, { 1, "14", true }, { 1, "888888888", false },
		{ 2, "Maximilian Alexander", false }, { 3, "2026-12-14", true }, { 3, "-2147483648-12-31", false },
		{ 0, "24800", true }, { 2, "Player", true } };
	const Part *cells_part = nullptr;
	for(const Part &p: table.get_style()->get_parts())
		if(p.get_name()=="cells")
			cells_part = &p;
	ASSERT_TRUE(cells_part);
	const unsigned margin = cells_part->get_margin().right;
	const Picture blank = draw("frontend");
	const std::vector<Geometry> geoms = table.get_cell_geometries();
	for(unsigned row: { 0u, 9u })
		for(const auto &c: cells)
		{
			SCOPED_TRACE(std::string(c.text)+" in row "+std::to_string(row));
			const Geometry cell = in_layout(table, geoms.at(row*table.get_columns()+c.column));
			table.set_cell_text(row, c.column, c.text);
			const Difference text(draw("frontend"), blank, cell);
			table.set_cell_text(row, c.column, std::string());
			EXPECT_GT(text.count, 20u);
			EXPECT_EQ(text.outside, 0u);
			const int margin_start = cell.x+static_cast<int>(cell.w)-static_cast<int>(margin);
			if(c.whole)
				EXPECT_LT(text.max_x, margin_start-2) << "cut short";
			else
			{
				EXPECT_LT(text.max_x, margin_start);
				EXPECT_GE(text.max_x, margin_start-4) << "not reaching the margin";
			}
		}

	// For a person to look at: a full board with a score of ten digits.
	static const char *const rows[][4] = { { "4294967295", "14", "Maximilian Alexander", "-2147483648-12-31" },
		{ "24800", "-", "Player", "2026-12-14" }, { "19350", "3", "Player", "2026-12-13" },
		{ "9100", "-", "Player", "2026-12-10" } };
	for(unsigned r=0; r<4; ++r)
		for(unsigned c=0; c<4; ++c)
			table.set_cell_text(r, c, rows[r][c]);
	List &boards = widget<List>("frontend", "lst_highscore_levels");
	for(const char *b: { "--- Series ---", "first steps", "the long night", "--- Levels ---", "01 First Light",
			"02 Rainbow", "03 Hard Shell" })
		boards.append(b);
	boards.set_selected(5);
	draw("frontend", "highscores");
	boards.clear();
	for(unsigned r=0; r<4; ++r)
		for(unsigned c=0; c<4; ++c)
			table.set_cell_text(r, c, std::string());
}

// The scroll bar's place shows the list's plain field while every level
// fits, and a knob as soon as one more item would not.
TEST_F(UiTextFitTest, LevelListShowsNoKnobWhileEveryLevelFits)
{
	show_screen("pnl_levels");
	List &levels = widget<List>("frontend", "lst_levels");
	const KovTest::PackIndex index;
	std::vector<std::string> titles;
	for(const auto &item: index.of("level"))
	{
		const Kov::DataFile::Statement *title = KovTest::sub(*item.second.statement, "title");
		titles.push_back(title ? title->args.at(0).text : item.first);
	}
	ASSERT_FALSE(titles.empty());
	std::sort(titles.begin(), titles.end());
	// The pack's levels, and more of them when they leave rows free: a list
	// that is exactly full.
	for(std::size_t i=0; levels.get_n_items()<levels.get_rows_visible(); ++i)
		levels.append(titles[i%titles.size()]);
	ASSERT_GE(levels.get_n_items(), 10u);

	const Geometry bar = in_layout(levels, levels.get_slider().get_geometry());
	ASSERT_GE(bar.x, 1);
	// Pixels of the bar's place unlike the field just left of it, on the same row.
	auto marks = [&bar](const Picture &p) {
		unsigned n = 0;
		for(int y=bar.y; y<bar.y+static_cast<int>(bar.h); ++y)
			for(int x=bar.x; x<bar.x+static_cast<int>(bar.w); ++x)
			{
				const unsigned char *a = p.at(x, y), *b = p.at(bar.x-1, y);
				for(unsigned i=0; i<3; ++i)
					if(std::abs(int(a[i])-int(b[i]))>6)
					{
						++n;
						break;
					}
			}
		return n;
	};
	EXPECT_EQ(marks(draw("frontend", "levels_fitting")), 0u);

	levels.append("One too many");
	EXPECT_GT(marks(draw("frontend", "levels_scrolling")), bar.w*20);
	levels.clear();
}

// Every brick type and every colour list the editor can fill: the names of
// each view of the open list keep left of its scroll bar.
TEST_F(UiTextFitTest, EditorListNamesKeepClearOfTheScrollBar)
{
	const KovTest::PackIndex index;
	std::vector<std::string> types;
	// Types of the same colours fill the same list.
	std::set<std::vector<std::string>> colour_lists;
	for(const auto &item: index.of("brick"))
	{
		types.push_back(item.first);
		std::set<std::string> colours = KovTest::colours_of(index, *item.second.statement);
		std::vector<std::string> list;
		if(colours.size()>=2)
			list.push_back("random");
		list.insert(list.end(), colours.begin(), colours.end());
		colour_lists.insert(list);
	}
	ASSERT_GE(types.size(), 6u);

	const struct
	{
		const char *dropdown;
		std::vector<std::vector<std::string>> lists;
	} cases[] = { { "drp_brick_types", { types } },
		{ "drp_brick_colors", std::vector<std::vector<std::string>>(colour_lists.begin(), colour_lists.end()) } };
	for(const auto &c: cases)
	{
		Dropdown &drop = widget<Dropdown>("editor", c.dropdown);
		const List &popup = drop.get_list();
		// Opened as a click opens it, without a choice shown in its box.
		drop.clear();
		drop.button_press(5, 5, 1);
		ASSERT_TRUE(drop.is_open());
		const Geometry area = in_layout(drop, popup.get_geometry());
		// The longest list is the one to look at.
		const std::vector<std::string> *shown = &c.lists.front();
		for(const std::vector<std::string> &names: c.lists)
			if(names.size()>shown->size())
				shown = &names;
		for(const std::vector<std::string> &names: c.lists)
		{
			if(names.empty())
				continue;
			SCOPED_TRACE(std::string(c.dropdown)+" from "+names.front());
			drop.clear();
			for(std::size_t i=0; i<names.size(); ++i)
				drop.append(std::string());
			const Picture blank = draw("editor");
			const unsigned rows = popup.get_rows_visible();
			ASSERT_GE(rows, 4u);
			Geometry bar = popup.get_slider().get_geometry();
			bar.x += popup.get_geometry().x;
			bar.y += popup.get_geometry().y;
			bar = in_layout(drop, bar);
			// Each view of the list, turned so that its first name is at the top.
			for(std::size_t first=0; first<names.size(); first+=rows)
			{
				drop.clear();
				for(std::size_t i=0; i<names.size(); ++i)
					drop.append(names[(first+i)%names.size()]);
				const bool shoot = (first==0 && &names==shown);
				const Difference text(draw("editor", shoot ? std::string(c.dropdown+4) : std::string()), blank, area);
				EXPECT_GT(text.count, 20u) << names[first];
				EXPECT_EQ(text.outside, 0u) << names[first];
				EXPECT_LT(text.max_x, bar.x) << names[first] << " meets the scroll bar";
			}
		}
		drop.clear();
		drop.button_press(5, 300, 1);
		EXPECT_FALSE(drop.is_open());
	}
}

// A failed save names the settings file: the reasons the game meets, with a
// path of a long home folder, keep every line inside the message's label.
TEST_F(UiTextFitTest, SaveErrorKeepsItsLinesInsideTheLabel)
{
	show_screen("pnl_save_error");
	Label &message = widget<Label>("frontend", "lbl_save_error");
	ASSERT_TRUE(message.get_wrap());
	const Geometry area = in_layout(message, Geometry(0, 0, message.get_geometry().w, message.get_geometry().h));
	const Picture blank = draw("frontend");
	const Kov::FS::Path file("/home/maximilian.alexander.von-hohenberg/.local/share/kalvoro/conf");
	const struct
	{
		const char *name;
		std::string what;
	} reasons[] = {{"save_error_folder", "A component exists and is not a directory"},
	               {"save_error", "Can't create a temporary file for '" + file.str() + "': No space left on device"}};
	for(const auto &r : reasons)
	{
		SCOPED_TRACE(r.what);
		message.set_text(describe_file_error(file, r.what));
		EXPECT_GE(message.wrap_lines(message.get_geometry().w).size(), 2u);
		const Difference text(draw("frontend", r.name), blank, area);
		EXPECT_GT(text.count, 500u);
		EXPECT_EQ(text.outside, 0u);
	}
	message.set_text(std::string());
}

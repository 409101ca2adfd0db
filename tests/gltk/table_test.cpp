/*
 * Tests Table, a grid widget: cell geometries that follow the row and column counts and any fixed
 * column widths, cell texts that survive changes of those counts, index checks, and loading from
 * resource text with its limit on the number of cells. The fixture loads plain_text, so the
 * table's style has no graphics and needs no OpenGL.
 */
#include <gtest/gtest.h>

#include "kov/gltk/panel.h"
#include "kov/gltk/table.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;
using KovTest::error_of;

namespace {

struct TableTest: testing::Test
{
	Resources res;

	TableTest() { KovTest::load_resources(res, KovTest::plain_text); }
};

} // namespace

TEST_F(TableTest, Grid)
{
	Table t(res);
	t.set_size(300, 200);
	t.set_rows(4);
	t.set_columns(3);
	t.set_column_width(0, 100);
	// Cells are listed row by row: cell i is in row i/3 and column i%3.
	std::vector<Geometry> cells = t.get_cell_geometries();
	ASSERT_EQ(cells.size(), 12u);
	const int xs[] = { 0, 100, 166 };
	// Columns 1 and 2 have no width of their own and get 66 each.
	const unsigned ws[] = { 100, 66, 66 };
	for(unsigned i=0; i<12; ++i)
	{
		EXPECT_EQ(cells[i].x, xs[i%3]) << i;
		EXPECT_EQ(cells[i].w, ws[i%3]) << i;
		// Rows are 200/4 = 50 high, and y grows upwards, so row 0 sits at y 150 and row 3 at y 0.
		EXPECT_EQ(cells[i].y, 150-static_cast<int>(i/3)*50) << i;
		EXPECT_EQ(cells[i].h, 50u) << i;
	}

	// Columns wider than the table leave no free width.
	t.set_column_width(1, 250);
	cells = t.get_cell_geometries();
	EXPECT_EQ(cells[2].w, 0u);
	EXPECT_EQ(cells[2].x, 350);

	t.set_rows(0);
	EXPECT_TRUE(t.get_cell_geometries().empty());
}

TEST_F(TableTest, ResizingKeepsTexts)
{
	Table t(res);
	t.set_rows(2);
	t.set_columns(3);
	for(unsigned r=0; r<2; ++r)
		for(unsigned c=0; c<3; ++c)
			t.set_cell_text(r, c, std::to_string(r)+std::to_string(c));
	t.set_column_width(2, 40);
	// Shrinking keeps the texts of the cells that remain.
	t.set_columns(2);
	EXPECT_EQ(t.get_cell_text(0, 0), "00");
	EXPECT_EQ(t.get_cell_text(0, 1), "01");
	EXPECT_EQ(t.get_cell_text(1, 0), "10");
	EXPECT_EQ(t.get_cell_text(1, 1), "11");
	t.set_columns(3);
	// A column that was dropped and then added again comes back empty.
	EXPECT_EQ(t.get_cell_text(1, 2), "");
	EXPECT_EQ(error_of<InvalidParameterValue>([&]{ t.set_column_width(3, 1); }), "Column index out of bounds");

	t.set_rows(3);
	t.set_rows(1);
	// Row 1 was dropped by the shrink, so it returns empty, while row 0 keeps its texts.
	t.set_rows(3);
	EXPECT_EQ(t.get_cell_text(0, 1), "01");
	EXPECT_EQ(t.get_cell_text(1, 0), "");
	EXPECT_EQ(t.get_cell_text(2, 2), "");
	EXPECT_EQ(error_of<InvalidParameterValue>([&]{ t.set_cell_text(3, 0, "x"); }), "Cell coordinates out of bounds");
	EXPECT_EQ(error_of<InvalidParameterValue>([&]{ t.set_cell_text(0, 3, "x"); }), "Cell coordinates out of bounds");
}

TEST_F(TableTest, Loader)
{
	Panel p(res);
	WidgetMap names;
	KovTest::load_text(p, "table \"t\" { rows 2; columns 2; cell_text 1 0 \"x\"; column_width 1 30; };", names);
	Table &t = dynamic_cast<Table &>(*names["t"]);
	EXPECT_EQ(t.get_cell_text(1, 0), "x");

	// Statements run in order: with the table's starting single row, row 1 is out of bounds before
	// "rows 2" is read.
	EXPECT_EQ(error_of<Exception>([&]{ KovTest::load_text(p, "table \"u\" { cell_text 1 0 \"x\"; rows 2; };", names); }),
		"test.data:1:\ntest.data:1:\nCell coordinates out of bounds");
	// A grid no screen could show is refused before it takes the memory.
	EXPECT_EQ(error_of<Exception>([&]{ KovTest::load_text(p, "table \"v\" { rows 100000; columns 100000; };", names); }),
		"test.data:1:\ntest.data:1:\nToo many table cells");
	// With no rows the product is 0, but the widths alone would take 16 GB.
	EXPECT_EQ(error_of<Exception>([&]{ KovTest::load_text(p, "table \"w\" { rows 0; columns 4000000000; };", names); }),
		"test.data:1:\ntest.data:1:\nToo many table cells");
	// Only table "t" loaded without error, and it is the only child the panel has.
	EXPECT_EQ(p.get_children().size(), 1u);

	Table empty(res);
	empty.set_columns(0);
	// A huge row count is refused even with no columns, and the table keeps its row count of 1.
	EXPECT_EQ(error_of<InvalidParameterValue>([&]{ empty.set_rows(4000000000u); }), "Too many table cells");
	EXPECT_EQ(empty.get_rows(), 1u);
}

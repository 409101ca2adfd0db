// A grid of texts with a fixed number of rows and columns.
#ifndef KOV_GLTK_TABLE_H_
#define KOV_GLTK_TABLE_H_

#include <string>
#include <vector>

#include "kov/gltk/widget.h"

namespace Kov {
namespace GLtk {

class Table: public Widget
{
public:
	class Loader: public Widget::Loader
	{
	public:
		explicit Loader(Table &);
		Table &get_object() const { return static_cast<Table &>(widget); }

	private:
		void cell_text(unsigned, unsigned, const std::string &);
		void column_width(unsigned, unsigned);
		void columns(unsigned);
		void rows(unsigned);
	};

private:
	unsigned rows;
	unsigned columns;
	// Row by row.
	std::vector<std::string> cells;
	// 0 for a column that shares the free width.
	std::vector<unsigned> column_widths;

public:
	explicit Table(Resources &);

	void set_rows(unsigned);
	void set_columns(unsigned);
	void set_cell_text(unsigned, unsigned, const std::string &);
	void set_column_width(unsigned, unsigned);
	unsigned get_rows() const { return rows; }
	unsigned get_columns() const { return columns; }
	const std::string &get_cell_text(unsigned r, unsigned c) const { return cells.at(r*columns+c); }

	/* The cells' rectangles, row by row, in the widget's coordinates; empty
	for a table of no rows or no columns. */
	std::vector<Geometry> get_cell_geometries() const;

	const char *get_class() const override { return "table"; }

protected:
	void render_special(const Part &) const override;
};

} // namespace GLtk
} // namespace Kov

#endif

#include "kov/gltk/table.h"

#include <algorithm>

#include "kov/codecs/utf8.h"
#include "kov/core/exception.h"
#include "kov/gl/font.h"
#include "kov/gl/matrix.h"
#include "kov/gl/user_clip_plane.h"
#include "kov/gltk/part.h"
#include "kov/gltk/style.h"

namespace Kov {
namespace GLtk {

namespace {

// Far beyond any table on a screen; a layout asking for more would exhaust
// memory.
const unsigned long long max_cells = 1<<20;

void check_size(unsigned long long rows, unsigned long long columns)
{
	if(rows*columns>max_cells)
		throw InvalidParameterValue("Too many table cells");
}

/* Keeps what is drawn while it lives inside a rectangle of the current
coordinates, so that a text longer than its cell never reaches the next
column or out of the table. */
class ClipRect
{
public:
	explicit ClipRect(const Geometry &r)
	{
		double x0 = r.x, y0 = r.y;
		double x1 = x0+r.w, y1 = y0+r.h;
		GL::UserClipPlane(1, 0, 0, -x0).apply_to(0);
		GL::UserClipPlane(-1, 0, 0, x1).apply_to(1);
		GL::UserClipPlane(0, 1, 0, -y0).apply_to(2);
		GL::UserClipPlane(0, -1, 0, y1).apply_to(3);
	}

	~ClipRect()
	{
		for(unsigned i=0; i<4; ++i)
			GL::UserClipPlane::disable(i);
	}
};

// The part of a cell that lies inside a table w by h pixels.
Geometry inside_table(const Geometry &cell, unsigned w, unsigned h)
{
	long long x0 = std::max<long long>(cell.x, 0), y0 = std::max<long long>(cell.y, 0);
	long long x1 = std::min<long long>(static_cast<long long>(cell.x)+cell.w, w);
	long long y1 = std::min<long long>(static_cast<long long>(cell.y)+cell.h, h);
	return Geometry(static_cast<int>(x0), static_cast<int>(y0), static_cast<unsigned>(std::max(x1-x0, 0LL)),
		static_cast<unsigned>(std::max(y1-y0, 0LL)));
}

} // namespace

Table::Table(Resources &r):
	Widget(r),
	rows(1),
	columns(1),
	cells(1),
	column_widths(1, 0)
{
	update_style();
}

void Table::set_rows(unsigned n)
{
	check_size(n, columns);
	rows = n;
	cells.resize(static_cast<std::size_t>(rows)*columns);
}

void Table::set_columns(unsigned n)
{
	check_size(rows, n);
	std::vector<std::string> new_cells(static_cast<std::size_t>(rows)*n);
	unsigned kept = std::min(columns, n);
	for(unsigned r=0; r<rows; ++r)
		for(unsigned c=0; c<kept; ++c)
			new_cells[r*n+c] = cells[r*columns+c];
	cells.swap(new_cells);
	columns = n;
	column_widths.resize(n, 0);
}

void Table::set_cell_text(unsigned row, unsigned column, const std::string &text)
{
	if(row>=rows || column>=columns)
		throw InvalidParameterValue("Cell coordinates out of bounds");
	cells[row*columns+column] = text;
}

void Table::set_column_width(unsigned column, unsigned width)
{
	if(column>=columns)
		throw InvalidParameterValue("Column index out of bounds");
	column_widths[column] = width;
}

std::vector<Geometry> Table::get_cell_geometries() const
{
	std::vector<Geometry> result;
	if(!rows || !columns)
		return result;

	unsigned fixed = 0;
	for(unsigned w: column_widths)
		fixed += w;
	// Columns wider than the table leave nothing to share.
	unsigned free_width = (fixed<geom.w ? geom.w-fixed : 0);
	unsigned row_height = geom.h/rows;
	for(unsigned r=0; r<rows; ++r)
	{
		int y = static_cast<int>(geom.h-(r+1)*row_height);
		int x = 0;
		for(unsigned c=0; c<columns; ++c)
		{
			unsigned w = (column_widths[c] ? column_widths[c] : free_width/columns);
			result.push_back(Geometry(x, y, w, row_height));
			x += w;
		}
	}
	return result;
}

void Table::render_special(const Part &part) const
{
	if(part.get_name()!="cells")
		return;

	const GL::Font &font = style->get_font();
	float size = font.get_default_size();
	Codecs::Utf8::Decoder dec;
	std::vector<Geometry> cell_geoms = get_cell_geometries();
	for(std::size_t i=0; i<cell_geoms.size(); ++i)
	{
		const std::string &text = cells[i];
		if(text.empty())
			continue;
		const Geometry &cell = cell_geoms[i];
		Geometry rect(cell.x, cell.y, static_cast<unsigned>(size*font.get_string_width(text, dec)),
			static_cast<unsigned>(size*(font.get_ascent()-font.get_descent())));
		part.get_alignment().apply(rect, cell, part.get_margin());
		// A text too long for its cell is cut where the cell's right margin
		// begins, so it keeps the distance from the next column and from the
		// table's edge that every other text keeps.
		Geometry room = cell;
		unsigned right = part.get_margin().right;
		room.w = (right<cell.w ? cell.w-right : 0);
		ClipRect clip(inside_table(room, geom.w, geom.h));
		// The current colour, not the style's, and the baseline at the box's
		// lower edge.
		GL::push_matrix();
		GL::translate(static_cast<float>(rect.x), static_cast<float>(rect.y), 0.0f);
		GL::scale_uniform(size);
		font.draw_string(text);
		GL::pop_matrix();
	}
}


Table::Loader::Loader(Table &t):
	Widget::Loader(t)
{
	add("cell_text", &Loader::cell_text);
	add("column_width", &Loader::column_width);
	add("columns", &Loader::columns);
	add("rows", &Loader::rows);
}

void Table::Loader::cell_text(unsigned row, unsigned column, const std::string &text)
{
	get_object().set_cell_text(row, column, text);
}

void Table::Loader::column_width(unsigned column, unsigned width)
{
	get_object().set_column_width(column, width);
}

void Table::Loader::columns(unsigned n)
{
	get_object().set_columns(n);
}

void Table::Loader::rows(unsigned n)
{
	get_object().set_rows(n);
}

} // namespace GLtk
} // namespace Kov

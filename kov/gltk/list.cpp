/*
 * Keeps text items, a selected index with -1 for none, and first, the index of the top visible
 * row. check_view_range derives n_visible from the height less the "items" part's margins, pulls
 * first back so no rows lie past the end, and sets the owned VSlider's range and value.
 * slider_value_changed maps a slider value back to first. Pointer events over the slider go to it,
 * as do the drag and release that follow; a button 1 press elsewhere selects the row under the
 * pointer.
 */
#include "kov/gltk/list.h"

#include "kov/codecs/utf8.h"
#include "kov/core/exception.h"
#include "kov/gl/font.h"
#include "kov/gl/matrix.h"
#include "kov/gltk/graphic.h"
#include "kov/gltk/part.h"
#include "kov/gltk/style.h"
#include "kov/gltk/vslider.h"

namespace Kov {
namespace GLtk {

List::List(Resources &r):
	Widget(r),
	selected(-1),
	first(0),
	n_visible(1),
	items_part(nullptr),
	slider(new VSlider(r)),
	slider_pressed(false)
{
	// Whole steps keep the slider value a row count, which slider_value_changed truncates to
	// unsigned.
	slider->set_step(1);
	slider->signal_value_changed.connect(sigc::mem_fun(*this, &List::slider_value_changed));
	update_style();
}

List::~List()
{ }

void List::append(const std::string &text)
{
	items.push_back(text);
	check_view_range();
}

void List::insert(unsigned index, const std::string &text)
{
	if(index>items.size())
		throw InvalidParameterValue("Index out of range");
	items.insert(items.begin()+index, text);
	check_view_range();
}

void List::remove(unsigned index)
{
	if(index>=items.size())
		throw InvalidParameterValue("Index out of range");
	items.erase(items.begin()+index);
	// An item removed above the selection shifts it down by one so the same item stays selected;
	// removing the selected item clears the selection.
	if(static_cast<int>(index)<selected)
		--selected;
	else if(static_cast<int>(index)==selected)
		selected = -1;
	check_view_range();
}

void List::clear()
{
	items.clear();
	selected = -1;
	check_view_range();
}

void List::set_selected(int index)
{
	if(index<0)
	{
		selected = -1;
		return;
	}
	if(static_cast<unsigned>(index)>=items.size())
		throw InvalidParameterValue("Index out of range");
	selected = index;
	signal_item_selected.emit(selected, items[selected]);
}

const std::string &List::get_selected() const
{
	if(selected<0)
		throw InvalidState("No selection");
	return items[selected];
}

unsigned List::get_row_height() const
{
	// A font below one pixel would leave rows without height to divide by.
	unsigned h = static_cast<unsigned>(style->get_font().get_default_size());
	return h ? h : 1;
}

void List::check_view_range()
{
	unsigned height = geom.h;
	if(items_part)
	{
		const Sides &m = items_part->get_margin();
		// Margins that together reach the height leave no rows; subtracting them would wrap the
		// unsigned height.
		height = (m.top+m.bottom<height ? height-m.top-m.bottom : 0);
	}
	n_visible = height/get_row_height();

	unsigned n_items = items.size();
	// Example: 10 items, 4 rows and first 8 would show rows past the end, so first becomes 6; with
	// 3 items and 4 rows it becomes 0.
	if(n_items<n_visible+first)
		first = (n_visible<n_items ? n_items-n_visible : 0);

	if(n_visible<n_items)
	{
		slider->set_range(0, n_items-n_visible);
		// The value runs opposite to first: with 10 items and 4 rows the range is 0 to 6, and
		// first 0 gives value 6; slider_value_changed inverts it the same way.
		slider->set_value(n_items-n_visible-first);
	}
	else
	{
		slider->set_range(0, 0);
		slider->set_value(0);
	}
}

void List::place_slider()
{
	for(const Part &part: style->get_parts())
		if(part.get_name()=="slider")
		{
			Geometry rect(0, 0, part.get_geometry().w, part.get_geometry().h);
			part.get_alignment().apply(rect, geom, part.get_margin());
			slider->set_geometry(rect);
		}
}

void List::slider_value_changed(double value)
{
	unsigned n_items = items.size();
	if(n_visible<n_items)
		first = n_items-n_visible-static_cast<unsigned>(value);
}

void List::on_geometry_change()
{
	place_slider();
	check_view_range();
}

void List::on_style_change()
{
	place_slider();
	// Cleared first, since the pointer points into the style's part list and a new style may lack
	// an "items" part; the last part of that name is kept.
	items_part = nullptr;
	for(const Part &part: style->get_parts())
		if(part.get_name()=="items")
			items_part = &part;
	check_view_range();
}

void List::button_press(int x, int y, unsigned button)
{
	const Geometry &sg = slider->get_geometry();
	if(sg.is_inside(x, y))
	{
		slider->button_press(x-sg.x, y-sg.y, button);
		slider_pressed = true;
		return;
	}
	if(button!=1)
		return;

	unsigned top = (items_part ? items_part->get_margin().top : 0);
	// A point in the top margin wraps around to no row.
	unsigned row = (geom.h-1-(static_cast<unsigned>(y)+top))/get_row_height();
	if(row<n_visible && first+row<items.size())
	{
		selected = first+row;
		signal_item_selected.emit(selected, items[selected]);
	}
}

void List::button_release(int x, int y, unsigned button)
{
	if(!slider_pressed)
		return;
	const Geometry &sg = slider->get_geometry();
	slider->button_release(x-sg.x, y-sg.y, button);
	slider_pressed = false;
}

void List::pointer_motion(int x, int y)
{
	if(!slider_pressed)
		return;
	const Geometry &sg = slider->get_geometry();
	slider->pointer_motion(x-sg.x, y-sg.y);
}

unsigned List::row_width(const Part &part) const
{
	const Sides &m = part.get_margin();
	return (m.left+m.right<geom.w ? geom.w-m.left-m.right : 0);
}

void List::render_special(const Part &part) const
{
	const std::string &name = part.get_name();
	unsigned row_h = get_row_height();
	const Sides &margin = part.get_margin();
	if(name=="items")
	{
		const GL::Font &font = style->get_font();
		float size = font.get_default_size();
		Codecs::Utf8::Decoder dec;
		Geometry row(0, 0, row_width(part), row_h);
		for(unsigned i=0; i<n_visible && first+i<items.size(); ++i)
		{
			const std::string &text = items[first+i];
			Geometry rect;
			rect.x = margin.left;
			// Bottom of row i, counted down from the top margin, offset by the scaled font descent
			// to place the baseline.
			rect.y = static_cast<int>(geom.h-margin.top-(i+1)*row_h)-static_cast<int>(size*font.get_descent());
			rect.w = static_cast<unsigned>(size*font.get_string_width(text, dec));
			rect.h = static_cast<unsigned>(size*(font.get_ascent()-font.get_descent()));
			part.get_alignment().apply(rect, row);
			render_text_at(rect.x, rect.y, text);
		}
	}
	else if(name=="selection")
	{
		// Only a selection among the visible rows is drawn; with none, selected is -1 and fails
		// the first test because first is unsigned and so never below zero.
		if(selected<static_cast<int>(first) || selected>=static_cast<int>(first+n_visible))
			return;
		const Graphic *graphic = part.get_graphic(state);
		if(!graphic)
			return;
		Geometry rect(margin.left, static_cast<int>(geom.h-margin.top-(selected-first+1)*row_h), part.get_geometry().w,
			part.get_geometry().h);
		part.get_alignment().apply(rect, Geometry(0, 0, row_width(part), row_h));
		GL::push_matrix();
		GL::translate(static_cast<float>(rect.x), static_cast<float>(rect.y), 0.0f);
		graphic->render(rect.w, rect.h);
		GL::pop_matrix();
	}
	// A scroll bar with nothing to scroll would only show a knob that
	// cannot move.
	else if(name=="slider" && n_visible<items.size())
		slider->render();
}


List::Loader::Loader(List &l):
	Widget::Loader(l)
{
	add("item", &Loader::item);
}

void List::Loader::item(const std::string &text)
{
	get_object().append(text);
}

} // namespace GLtk
} // namespace Kov

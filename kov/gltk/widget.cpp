/*
 * Holds the behaviour shared by all widgets. Geometry setters call on_geometry_change, and style
 * lookup by class and style name calls on_style_change. Rendering walks the style's parts in
 * order, drawing unnamed parts directly and passing named ones to render_special. Pointer and
 * focus operations switch the state bits that pick each part's graphic. The loader sends position,
 * size and style through the setters, so subclasses get the same hooks.
 */
#include "kov/gltk/widget.h"

#include "kov/codecs/utf8.h"
#include "kov/core/exception.h"
#include "kov/gl/font.h"
#include "kov/gl/immediate.h"
#include "kov/gl/matrix.h"
#include "kov/gltk/clamped_cast.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/resources.h"
#include "kov/gltk/style.h"
#include "kov/strings/format.h"

namespace Kov {
namespace GLtk {

Widget::Widget(Resources &r):
	resources(r),
	style(nullptr),
	state(NORMAL),
	visible(true),
	parent(nullptr)
{ }

Widget::~Widget()
{
	// The parent panel is told before the widget goes away.
	if(parent)
		parent->remove(*this);
}

void Widget::set_position(int x, int y)
{
	geom.x = x;
	geom.y = y;
	on_geometry_change();
}

void Widget::set_size(unsigned w, unsigned h)
{
	geom.w = w;
	geom.h = h;
	on_geometry_change();
}

void Widget::set_geometry(const Geometry &g)
{
	geom = g;
	on_geometry_change();
}

void Widget::set_style(const std::string &name)
{
	style_name = name;
	update_style();
}

void Widget::update_style()
{
	// A toggle with style name "big" looks up "toggle-big", and one with no style name looks up
	// "toggle".
	std::string key = get_class();
	if(!style_name.empty())
		key += "-" + style_name;
	const DataFile::Collection &coll = resources;
	style = coll.get<Style>(key);
	on_style_change();
}

void Widget::set_visible(bool v)
{
	if(v == visible)
		return;
	visible = v;
	// Only hiding is reported to the parent; showing again is not.
	if(!visible && parent)
		parent->child_hidden(*this);
}

void Widget::set_parent(Panel *p)
{
	// A move between panels needs set_parent(nullptr) in between. Setting a first parent or
	// clearing one is always accepted.
	if(parent && p)
		throw InvalidState("Widget is already in a Panel");
	parent = p;
	on_reparent();
}

void Widget::set_state_bit(State bit, bool on)
{
	// The other bits stay as they are.
	state = (on ? state | bit : state & ~bit);
}

void Widget::render() const
{
	if(!style)
		throw InvalidState(
		    (FormatString("Attempt to render a widget without a style (class=\"%s\")") % std::string(get_class()))
		        .str());

	GL::push_matrix();
	// Every part is drawn relative to the widget's position in its parent.
	GL::translate(static_cast<float>(geom.x), static_cast<float>(geom.y), 0.0f);
	for(const Part &part : style->get_parts())
	{
		if(part.get_name().empty())
			render_part(part);
		else
			render_special(part);
	}
	GL::pop_matrix();
}

void Widget::render_part(const Part &part) const
{
	GL::push_matrix();
	part.render(geom, state);
	GL::pop_matrix();
}

void Widget::render_text(const Part &part, const std::string &text) const
{
	const GL::Font &font = style->get_font();
	float size = font.get_default_size();
	Codecs::Utf8::Decoder dec;

	Geometry rect(0, 0, 1, 1);
	// Font metrics come from data files: a text box may exceed any integer.
	rect.w = clamped_cast<unsigned>(font.get_string_width(text, dec) * size);
	rect.h = clamped_cast<unsigned>((font.get_ascent() - font.get_descent()) * size);
	rect.y = clamped_cast<int>(-font.get_descent() * size);
	// Alignment places the text box within the widget, inside the part's margin, and the resulting
	// corner is where the text is drawn.
	part.get_alignment().apply(rect, geom, part.get_margin());
	render_text_at(rect.x, rect.y, text);
}

void Widget::render_text_at(int x, int y, const std::string &text) const
{
	const GL::Font &font = style->get_font();
	GL::push_matrix();
	GL::translate(static_cast<float>(x), static_cast<float>(y), 0.0f);
	GL::scale_uniform(font.get_default_size());
	const float *color = style->get_font_color();
	GL::Immediate imm(GL::COLOR4UB_TEXCOORD2_VERTEX2);
	// Alpha is fixed at 1, whatever the style holds in its fourth entry.
	imm.color(color[0], color[1], color[2], 1.0f);
	Codecs::Utf8::Decoder dec;
	font.build_string(text, dec, imm);
	GL::pop_matrix();
}

void Widget::pointer_enter()
{
	set_state_bit(HOVER, true);
}

void Widget::pointer_leave()
{
	set_state_bit(HOVER, false);
}

void Widget::focus_in()
{
	set_state_bit(FOCUS, true);
}

void Widget::focus_out()
{
	set_state_bit(FOCUS, false);
}

Widget::Loader::Loader(Widget &w):
	widget(w)
{
	add("position", &Loader::position);
	add("size", &Loader::size);
	add("style", &Loader::style);
	// Visible is written directly, so a loaded false is not reported to a parent the way
	// set_visible would report it.
	add("visible", &Widget::visible);
}

void Widget::Loader::position(int x, int y)
{
	widget.set_position(x, y);
}

void Widget::Loader::size(unsigned w, unsigned h)
{
	widget.set_size(w, h);
}

void Widget::Loader::style(const std::string &name)
{
	widget.set_style(name);
}

} // namespace GLtk
} // namespace Kov

/*
 * Children sit in a list in paint order: later ones are drawn over earlier ones and found first by
 * get_child_at. pointer_focus is the child under the pointer, told of enter and leave; while
 * pointer_grab is nonzero, every pointer event goes to it wherever the pointer is. A press grabs
 * with the button's number until that button is released, and grab_pointer grabs with 255, which
 * no button release matches. Key events go to input_focus, which a press on a child also sets.
 * Coordinates passed down are made relative to the child's corner.
 */
#include "kov/gltk/panel.h"

#include <algorithm>
#include <memory>

#include "kov/core/exception.h"
#include "kov/gltk/part.h"

namespace Kov {
namespace GLtk {

Panel::Panel(Resources &r):
	Widget(r),
	pointer_focus(nullptr),
	pointer_grab(0),
	input_focus(nullptr)
{
	update_style();
}

Panel::~Panel()
{
	// Each child's destructor takes it out of the list.
	while(!children.empty())
		delete children.front();
}

void Panel::add(Widget &w)
{
	w.set_parent(this);
	children.push_back(&w);
}

void Panel::remove(Widget &w)
{
	auto i = std::find(children.begin(), children.end(), &w);
	if(i == children.end())
		return;

	// Both focus pointers are cleared so the panel keeps none to a widget it no longer holds.
	if(pointer_focus == &w)
		set_pointer_focus(nullptr, 0);
	if(input_focus == &w)
	{
		input_focus = nullptr;
		w.focus_out();
	}
	children.erase(i);
	w.set_parent(nullptr);
}

void Panel::raise(Widget &w)
{
	auto i = std::find(children.begin(), children.end(), &w);
	if(i != children.end())
		children.splice(children.end(), children, i);
}

Widget *Panel::get_child_at(int x, int y) const
{
	for(auto i = children.rbegin(); i != children.rend(); ++i)
		if((*i)->is_visible() && (*i)->get_geometry().is_inside(x, y))
			return *i;
	return nullptr;
}

void Panel::set_pointer_focus(Widget *w, unsigned grab)
{
	// A grab needs a target: with pointer_grab nonzero, the event handlers use pointer_focus
	// without checking it.
	if(grab > 0 && !w)
		throw InvalidParameterValue("Can't grab on null widget");

	if(w != pointer_focus)
	{
		Widget *old = pointer_focus;
		pointer_focus = w;
		if(old)
			old->pointer_leave();
		if(w)
			w->pointer_enter();
	}
	// Set even when the focus stays, so a press on the already focused child still turns into a
	// grab.
	pointer_grab = grab;
}

void Panel::grab_pointer(Widget &w)
{
	if(pointer_grab && pointer_focus != &w)
		throw InvalidState("Pointer is already grabbed");
	// 255 matches no button number, so button_release leaves this grab in place.
	set_pointer_focus(&w, 255);
}

void Panel::ungrab_pointer(Widget &w)
{
	if(pointer_focus == &w)
		set_pointer_focus(nullptr, 0);
	else if(pointer_grab)
		throw Exception("Someone is trying to steal the pointer!");
}

void Panel::set_input_focus(Widget *w)
{
	if(w == input_focus)
		return;
	Widget *old = input_focus;
	input_focus = w;
	if(old)
		old->focus_out();
	if(w)
		w->focus_in();
}

void Panel::child_hidden(Widget &w)
{
	if(pointer_focus == &w)
		set_pointer_focus(nullptr, 0);
}

void Panel::button_press(int x, int y, unsigned button)
{
	if(pointer_grab)
	{
		const Geometry &g = pointer_focus->get_geometry();
		pointer_focus->button_press(x - g.x, y - g.y, button);
		return;
	}
	if(!geom.is_inside_relative(x, y))
		return;

	Widget *child = get_child_at(x, y);
	if(!child)
		return;
	// Example: button 1 pressed on a child grabs with 1; drags outside it still reach the child,
	// and releasing button 1 ends the grab.
	set_pointer_focus(child, button);
	set_input_focus(child);
	const Geometry &g = child->get_geometry();
	child->button_press(x - g.x, y - g.y, button);
}

void Panel::button_release(int x, int y, unsigned button)
{
	if(pointer_grab)
	{
		const Geometry &g = pointer_focus->get_geometry();
		pointer_focus->button_release(x - g.x, y - g.y, button);
		// The handler may have ended the grab or taken one of its own.
		if(pointer_grab == button)
			set_pointer_focus(get_child_at(x, y), 0);
		return;
	}
	if(!geom.is_inside_relative(x, y))
		return;

	if(Widget *child = get_child_at(x, y))
	{
		const Geometry &g = child->get_geometry();
		child->button_release(x - g.x, y - g.y, button);
	}
}

void Panel::pointer_motion(int x, int y)
{
	if(pointer_grab)
	{
		const Geometry &g = pointer_focus->get_geometry();
		pointer_focus->pointer_motion(x - g.x, y - g.y);
		return;
	}
	if(!geom.is_inside_relative(x, y))
		return;

	Widget *child = get_child_at(x, y);
	// Focus follows the pointer, so the old child gets pointer_leave and the new one
	// pointer_enter.
	set_pointer_focus(child, 0);
	if(child)
	{
		const Geometry &g = child->get_geometry();
		child->pointer_motion(x - g.x, y - g.y);
	}
}

void Panel::pointer_leave()
{
	Widget::pointer_leave();
	set_pointer_focus(nullptr, 0);
}

void Panel::key_press(unsigned key, unsigned mods, unsigned short character)
{
	if(input_focus)
		input_focus->key_press(key, mods, character);
}

void Panel::key_release(unsigned key, unsigned mods)
{
	if(input_focus)
		input_focus->key_release(key, mods);
}

void Panel::focus_out()
{
	Widget::focus_out();
	if(Widget *old = input_focus)
	{
		input_focus = nullptr;
		old->focus_out();
	}
}

void Panel::render_special(const Part &part) const
{
	if(part.get_name() != "children")
		return;
	for(const Widget *w : children)
		if(w->is_visible())
			w->render();
}

} // namespace GLtk
} // namespace Kov

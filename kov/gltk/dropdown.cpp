#include "kov/gltk/dropdown.h"

#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/part.h"

namespace Kov {
namespace GLtk {

namespace {

// The popup's fixed height, directly below the dropdown.
const unsigned popup_height = 100;

} // namespace

Dropdown::Dropdown(Resources &r):
	Widget(r),
	list(new List(r)),
	open(false),
	list_pressed(false)
{
	list->signal_item_selected.connect(sigc::mem_fun(*this, &Dropdown::list_item_selected));
	update_style();
}

Dropdown::~Dropdown()
{ }

void Dropdown::append(const std::string &text)
{
	list->append(text);
}

void Dropdown::insert(unsigned index, const std::string &text)
{
	list->insert(index, text);
}

void Dropdown::remove(unsigned index)
{
	list->remove(index);
}

void Dropdown::clear()
{
	list->clear();
}

void Dropdown::set_selected(int index)
{
	list->set_selected(index);
}

const std::string &Dropdown::get_selected() const
{
	return list->get_selected();
}

int Dropdown::get_selected_index() const
{
	return list->get_selected_index();
}

void Dropdown::button_press(int x, int y, unsigned button)
{
	if(list->get_geometry().is_inside(x, y))
	{
		list->button_press(x, y+popup_height, button);
		list_pressed = true;
	}
	else if(open)
		close();
	else if(button==1)
	{
		if(parent)
		{
			parent->raise(*this);
			parent->grab_pointer(*this);
		}
		open = true;
		set_state_bit(ACTIVE, true);
	}
}

void Dropdown::button_release(int x, int y, unsigned button)
{
	if(!list_pressed)
		return;
	list->button_release(x, y+popup_height, button);
	list_pressed = false;
}

void Dropdown::pointer_motion(int x, int y)
{
	if(list_pressed)
		list->pointer_motion(x, y+popup_height);
}

void Dropdown::pointer_leave()
{
	Widget::pointer_leave();
	// The parent has taken the pointer away (it left the parent, or this was
	// hidden or removed).  Presses no longer come here, so an open list would
	// cover widgets that get them: it closes.
	if(open)
	{
		list_pressed = false;
		close();
	}
}

void Dropdown::close()
{
	open = false;
	set_state_bit(ACTIVE, false);
	// A grab the parent has already taken away is not given back: the
	// parent would refuse it when another widget now holds the pointer.
	if(parent && parent->get_pointer_focus()==this)
		parent->ungrab_pointer(*this);
}

void Dropdown::list_item_selected(int index, const std::string &text)
{
	if(open)
	{
		list_pressed = false;
		close();
	}
	signal_item_selected.emit(index, text);
}

void Dropdown::render_special(const Part &part) const
{
	if(part.get_name()=="text")
	{
		if(list->get_selected_index()>=0)
			render_text(part, list->get_selected());
	}
	else if(part.get_name()=="list")
	{
		if(open)
			list->render();
	}
}

void Dropdown::on_geometry_change()
{
	list->set_geometry(Geometry(0, -static_cast<int>(popup_height), geom.w, popup_height));
}


Dropdown::Loader::Loader(Dropdown &d):
	Widget::Loader(d)
{
	add("item", &Loader::item);
}

void Dropdown::Loader::item(const std::string &text)
{
	get_object().append(text);
}

} // namespace GLtk
} // namespace Kov

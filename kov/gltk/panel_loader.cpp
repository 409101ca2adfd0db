#include <memory>

#include "kov/gltk/panel.h"

namespace Kov {
namespace GLtk {

Panel::Loader::Loader(Panel &p, WidgetMap &m):
	Widget::Loader(p),
	panel(p),
	widgets(m)
{
	add("panel", &Loader::panel_child);
}

template <typename W, typename L> void Panel::Loader::child(const std::string &name)
{
	std::unique_ptr<W> w(new W(panel.get_resources()));
	{
		L ldr(*w);
		load_sub(ldr);
	}
	add_child(name, w.release());
}

void Panel::Loader::panel_child(const std::string &name)
{
	std::unique_ptr<Panel> p(new Panel(panel.get_resources()));
	// Names recorded inside a nested panel that fails must not outlive it.
	WidgetMap before = widgets;
	try
	{
		Loader ldr(*p, widgets);
		load_sub(ldr);
	}
	catch(...)
	{
		widgets.swap(before);
		throw;
	}
	add_child(name, p.release());
}

void Panel::Loader::add_child(const std::string &name, Widget *w)
{
	panel.add(*w);
	widgets[name] = w;
}

} // namespace GLtk
} // namespace Kov

/*
 * Registers a keyword per widget type; each statement builds the widget from the panel's
 * resources, loads its block with a matching loader, then adds it to the panel and records its
 * name in the shared map.
 */
#include <memory>

#include "kov/gltk/button.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/entry.h"
#include "kov/gltk/hslider.h"
#include "kov/gltk/indicator.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/table.h"
#include "kov/gltk/toggle.h"
#include "kov/gltk/vslider.h"

namespace Kov {
namespace GLtk {

Panel::Loader::Loader(Panel &p, WidgetMap &m):
	Widget::Loader(p),
	panel(p),
	widgets(m)
{
	add("button", &Loader::child<Button>);
	add("dropdown", &Loader::child<Dropdown>);
	add("entry", &Loader::child<Entry>);
	add("hslider", &Loader::child<HSlider, Slider::Loader>);
	add("indicator", &Loader::child<Indicator, Widget::Loader>);
	add("label", &Loader::child<Label>);
	add("list", &Loader::child<List>);
	add("panel", &Loader::panel_child);
	add("table", &Loader::child<Table>);
	add("toggle", &Loader::child<Toggle>);
	add("vslider", &Loader::child<VSlider, Slider::Loader>);
}

template <typename W, typename L> void Panel::Loader::child(const std::string &name)
{
	// Held by unique_ptr until added, so a failure while loading deletes it.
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
		// The nested loader writes to the same map, so names are shared across all nesting levels.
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
	// A repeated name replaces the map entry; the earlier widget stays in the panel.
	widgets[name] = w;
}

} // namespace GLtk
} // namespace Kov

// One loaded screen layout: its widgets under a root bound to the window,
// their names, and the layout's bindings.
#ifndef KOV_GLTK_USER_INTERFACE_H_
#define KOV_GLTK_USER_INTERFACE_H_

#include <string>

#include "kov/core/exception.h"
#include "kov/datafile/loader.h"
#include "kov/gltk/logic.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/root.h"

namespace Kov {

class AppWindow;

namespace GLtk {

class UserInterface
{
public:
	class Loader: public DataFile::Loader
	{
	private:
		UserInterface &ui;

	public:
		explicit Loader(UserInterface &);
		UserInterface &get_object() const { return ui; }

	private:
		void logic();
		void root();
	};

private:
	WidgetMap widgets;
	Root root;
	Logic logic;

public:
	UserInterface(Resources &, AppWindow &);
	UserInterface(const UserInterface &) = delete;
	UserInterface &operator=(const UserInterface &) = delete;

	Root &get_root() { return root; }
	const Logic &get_logic() const { return logic; }

	/* The widget of the name as a W: KeyError "Unknown widget" for a name the
	layout does not have, "Widget type mismatch" for a widget of another
	class. */
	template<typename W>
	W &get_widget(const std::string &name) const
	{
		auto i = widgets.find(name);
		if(i==widgets.end())
			throw KeyError("Unknown widget", name);
		W *w = dynamic_cast<W *>(i->second);
		if(!w)
			throw Exception("Widget type mismatch");
		return *w;
	}
};

} // namespace GLtk
} // namespace Kov

#endif

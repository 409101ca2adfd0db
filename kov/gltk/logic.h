// The "bind" statements of a layout: which widget drives which action of the
// application, named by strings that a connector gives meaning to.
#ifndef KOV_GLTK_LOGIC_H_
#define KOV_GLTK_LOGIC_H_

#include <list>
#include <string>

#include "kov/datafile/loader.h"
#include "kov/gltk/panel.h"

namespace Kov {
namespace GLtk {

class Logic
{
public:
	class Loader: public DataFile::Loader
	{
	private:
		Logic &logic;
		const WidgetMap &widgets;

	public:
		Loader(Logic &, const WidgetMap &);
		Logic &get_object() const { return logic; }

	private:
		void bind(const std::string &, const std::string &);
	};

	struct Binding
	{
		Widget *widget;
		std::string type;
		std::string data;
	};

private:
	std::list<Binding> bindings;

public:
	const std::list<Binding> &get_bindings() const { return bindings; }
};

} // namespace GLtk
} // namespace Kov

#endif

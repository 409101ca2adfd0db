/*
 * Turns each "bind" statement into a Binding of a widget already in the map and its spec, appended
 * in file order.
 */
#include "kov/gltk/logic.h"

#include "kov/core/exception.h"

namespace Kov {
namespace GLtk {

Logic::Loader::Loader(Logic &l, const WidgetMap &w):
	logic(l),
	widgets(w)
{
	add("bind", &Loader::bind);
}

void Logic::Loader::bind(const std::string &name, const std::string &spec)
{
	auto i = widgets.find(name);
	if(i==widgets.end())
		throw KeyError("Unknown widget", name);

	Binding binding;
	binding.widget = i->second;
	// Split at the first colon: "open:a:b" gives type "open", data "a:b".
	std::string::size_type colon = spec.find(':');
	binding.type = spec.substr(0, colon);
	if(colon!=std::string::npos)
		binding.data = spec.substr(colon+1);
	logic.bindings.push_back(binding);
}

} // namespace GLtk
} // namespace Kov

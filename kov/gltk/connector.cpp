/*
 * Keeps one owned action per binding type. For each binding of a logic it finds the action for the
 * binding's type and lets that action connect the bound widget, passing the binding's data.
 */
#include "kov/gltk/connector.h"

#include "kov/core/exception.h"
#include "kov/gltk/logic.h"

namespace Kov {
namespace GLtk {

Connector::~Connector()
{
	for(auto &a: actions)
		a.second.reset();
}

void Connector::add(const std::string &type, ConnAction *action)
{
	std::unique_ptr<ConnAction> owned(action);
	actions[type] = std::move(owned);
}

void Connector::connect(const Logic &logic)
{
	for(const Logic::Binding &b: logic.get_bindings())
	{
		auto i = actions.find(b.type);
		if(i==actions.end())
			throw KeyError("Unknown binding type", b.type);
		i->second->connect(*this, *b.widget, b.data);
	}
}

} // namespace GLtk
} // namespace Kov

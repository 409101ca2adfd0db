/*
 * Draws every member that has the pass, in the set's order.
 */
#include "kov/gl/scene.h"

#include <functional>

namespace Kov {
namespace GL {

bool Scene::Order::operator()(const Renderable *a, const Renderable *b) const
{
	int oa = a->get_order();
	int ob = b->get_order();
	if(oa!=ob)
		return oa<ob;
	// Equal orders fall back to address, so distinct renderables sharing an order are all kept.
	return std::less<const Renderable *>()(a, b);
}

void Scene::render(const PassTag &tag) const
{
	for(const Renderable *r: renderables)
		if(r->has_pass(tag))
			r->render(tag);
}

} // namespace GL
} // namespace Kov

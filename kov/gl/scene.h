// An ordered set of renderables, drawn in order of their get_order and then
// their address; the scene does not own them.
#ifndef KOV_GL_SCENE_H_
#define KOV_GL_SCENE_H_

#include <set>

#include "kov/gl/renderable.h"

namespace Kov {
namespace GL {

class Scene: public Renderable
{
private:
	struct Order
	{
		bool operator()(const Renderable *, const Renderable *) const;
	};

	std::set<const Renderable *, Order> renderables;

public:
	// A member's order must not change while it is in the scene.
	void add(const Renderable &r) { renderables.insert(&r); }
	void remove(const Renderable &r) { renderables.erase(&r); }
	unsigned size() const { return renderables.size(); }

	bool has_pass(const PassTag &) const override { return true; }
	void render(const PassTag &) const override;
};

} // namespace GL
} // namespace Kov

#endif

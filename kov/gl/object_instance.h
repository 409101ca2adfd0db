// One placed use of a shared Object, with hooks around the drawing of its
// mesh for the game's objects.
#ifndef KOV_GL_OBJECT_INSTANCE_H_
#define KOV_GL_OBJECT_INSTANCE_H_

#include "kov/gl/renderable.h"

namespace Kov {
namespace GL {

class Object;
struct ObjectPass;

class ObjectInstance: public Renderable
{
protected:
	const Object &object;

public:
	explicit ObjectInstance(const Object &o): object(o) { }

	const Object &get_object() const { return object; }

	bool has_pass(const PassTag &) const override;
	void render(const PassTag &) const override;

	// Called after the pass is set up and before the mesh is drawn.
	virtual void setup_render(const ObjectPass &) const { }
	// Called right after the mesh is drawn.
	virtual void finish_render(const ObjectPass &) const { }
	// 0 is the most detailed mesh.
	virtual unsigned get_level_of_detail() const { return 0; }
};

} // namespace GL
} // namespace Kov

#endif

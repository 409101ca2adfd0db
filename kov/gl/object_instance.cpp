/*
 * An instance answers and draws passes through its shared Object, which calls back its hooks.
 */
#include "kov/gl/object_instance.h"

#include "kov/gl/object.h"

namespace Kov {
namespace GL {

bool ObjectInstance::has_pass(const PassTag &tag) const
{
	return object.has_pass(tag);
}

void ObjectInstance::render(const PassTag &tag) const
{
	object.render_instance(*this, tag);
}

} // namespace GL
} // namespace Kov

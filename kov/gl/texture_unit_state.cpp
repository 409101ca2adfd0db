#include "kov/gl/texture_unit_state.h"

#include <deque>

#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

namespace {

// A deque, so that growing it keeps the records that callers hold in place.
std::deque<TextureUnitState> &get_units()
{
	static std::deque<TextureUnitState> units;
	return units;
}

// -1 until a unit has been made current.
int current_unit = -1;

} // namespace


bool TextureUnitState::set_texture(const Texture *tex)
{
	bool changed = (tex!=bound_texture);
	bound_texture = tex;
	return changed;
}

TextureUnitState &TextureUnitState::activate(unsigned n)
{
	std::deque<TextureUnitState> &units = get_units();
	if(units.size()<=n)
		units.resize(n+1);

	/* Sent every time rather than skipped for the unit recorded as current:
	that record may describe another context, and a context made later starts
	on unit 0.  Until some context has shown OpenGL 1.3 the entry point is
	missing; no unit but 0 can have been made active anywhere then. */
	if(n != 0)
		need_gl_version(1, 3);
	if(glActiveTexture)
		glActiveTexture(GL_TEXTURE0 + n);
	current_unit = n;
	return units[n];
}

TextureUnitState &TextureUnitState::current()
{
	// A context without OpenGL 1.3 has unit 0 alone, whatever another context
	// left current.
	if(current_unit > 0)
	{
		const Version &v = query_gl_version();
		if(v.major > 1 || (v.major == 1 && v.minor >= 3))
			return activate(current_unit);
	}
	return activate(0);
}

void TextureUnitState::forget_texture(const Texture *tex)
{
	for(TextureUnitState &unit: get_units())
		if(unit.bound_texture==tex)
			unit.bound_texture = nullptr;
}

} // namespace GL
} // namespace Kov

#include "kov/gl/texture_unit_state.h"

#include <deque>
#include <memory>

#include "kov/core/render_context.h"
#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

namespace {

// The units of one context; linked with the others so that a destroyed
// texture is cleared from every context's records.
class UnitTable : public RenderContext::Record
{
public:
	// A deque, so that growing it keeps the records that callers hold in place.
	std::deque<TextureUnitState> units;
	// -1 until a unit has been made active: unit 0 in a context whose state
	// is known, else not known.
	int current_unit = -1;
	// The context's state was OpenGL's initial one when the table was made.
	const bool state_known;

private:
	UnitTable *prev = nullptr;
	UnitTable *next = nullptr;

	static UnitTable *first;

public:
	explicit UnitTable(bool known) : state_known(known)
	{
		next = first;
		if(first)
			first->prev = this;
		first = this;
	}

	~UnitTable() override
	{
		(prev ? prev->next : first) = next;
		if(next)
			next->prev = prev;
	}

	static UnitTable *get_first() { return first; }
	UnitTable *get_next() const { return next; }
};

UnitTable *UnitTable::first = nullptr;

/* The table of the current context, made on first use and gone when the
context's record starts over or the context is destroyed.  Where the engine
does not know the current context, RenderContext gives a stand-in whose record
starts over at each forget_current. */
UnitTable &get_table()
{
	RenderContext &context = RenderContext::current();
	// The OpenGL layer is the one user of a context's record.
	if(RenderContext::Record *record = context.get_record())
		return *static_cast<UnitTable *>(record);
	UnitTable *table = new UnitTable(context.is_state_known());
	context.set_record(std::unique_ptr<RenderContext::Record>(table));
	return *table;
}

} // namespace


bool TextureUnitState::set_texture(const Texture *tex)
{
	bool changed = (tex != bound_texture);
	bound_texture = tex;
	return changed;
}

TextureUnitState &TextureUnitState::activate(unsigned n)
{
	UnitTable &table = get_table();
	std::deque<TextureUnitState> &units = table.units;
	if(units.size() <= n)
		units.resize(n + 1, TextureUnitState(table.state_known ? 0 : TextureUnitState::unknown_target));

	if(table.current_unit >= 0 && static_cast<unsigned>(table.current_unit) == n)
		return units[n];

	/* Unit 0 is OpenGL's initial active unit, and before OpenGL 1.3 the only
	one; in a context whose state is not known, another may be active. */
	if(table.current_unit < 0 && n == 0 && (table.state_known || !has_gl_version(1, 3)))
	{
		table.current_unit = 0;
		return units[0];
	}

	need_gl_version(1, 3);
	glActiveTexture(GL_TEXTURE0 + n);
	table.current_unit = n;
	return units[n];
}

TextureUnitState &TextureUnitState::current()
{
	UnitTable &table = get_table();
	if(table.current_unit < 0)
		return activate(0);
	return table.units[table.current_unit];
}

void TextureUnitState::forget_texture(const Texture *tex)
{
	for(UnitTable *table = UnitTable::get_first(); table; table = table->get_next())
		for(TextureUnitState &unit : table->units)
			if(unit.bound_texture == tex)
				unit.bound_texture = nullptr;
}

} // namespace GL
} // namespace Kov

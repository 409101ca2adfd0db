/*
 * Holds uniform values keyed by location and sends them to the bound program; the Loader turns
 * uniform names into locations.
 */
#include "kov/gl/program_data.h"

#include "kov/gl/extension.h"
#include "kov/gl/program.h"

namespace Kov {
namespace GL {

ProgramData::Loader::Loader(ProgramData &d, const Program &p):
	data(d),
	program(p)
{
	add("uniform1i", &Loader::uniform1i);
	add("uniform1f", &Loader::uniform1f);
	add("uniform2f", &Loader::uniform2f);
	add("uniform3f", &Loader::uniform3f);
	add("uniform4f", &Loader::uniform4f);
}

int ProgramData::Loader::location(const std::string &name) const
{
	return program.get_uniform_location(name);
}


ProgramData::ProgramData()
{
	need_extension("GL_ARB_shader_objects");
}

void ProgramData::uniform(int location, Uniform *value)
{
	// Taking the value first frees it even when it is dropped; a second value for a location
	// replaces and frees the first.
	std::unique_ptr<Uniform> owned(value);
	if(location<0)
		return;
	data[location] = std::move(owned);
}

void ProgramData::apply() const
{
	for(const auto &entry: data)
		entry.second->apply(entry.first);
}

} // namespace GL
} // namespace Kov

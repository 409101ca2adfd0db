#include "kov/gl/program_data.h"

#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

ProgramData::ProgramData()
{
	need_extension("GL_ARB_shader_objects");
}

void ProgramData::uniform(int location, Uniform *value)
{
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

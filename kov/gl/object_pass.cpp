/*
 * Reads a pass block and gives a pass a program with its uniform values.
 */
#include "kov/gl/object_pass.h"

#include <memory>

#include "kov/datafile/collection.h"
#include "kov/gl/program.h"
#include "kov/gl/program_data.h"

namespace Kov {
namespace GL {

ObjectPass::Loader::Loader(ObjectPass &p, DataFile::Collection &c):
	pass(p),
	coll(c)
{
	add("shader", &Loader::shader);
	add("use_textures", &ObjectPass::use_textures);
}

void ObjectPass::Loader::shader(const std::string &name)
{
	pass.load_shader(coll, name, [this](DataFile::Loader &ldr){ load_sub(ldr); });
}


void ObjectPass::load_shader(DataFile::Collection &coll, const std::string &name,
	const std::function<void(DataFile::Loader &)> &load_block)
{
	const Program *prog = coll.get<Program>(name);
	// A program whose extension is missing is stored as nothing.
	if(!prog)
		return;

	std::unique_ptr<ProgramData> data(new ProgramData);
	ProgramData::Loader ldr(*data, *prog);
	load_block(ldr);

	shader = prog;
	// The pass owns its values, so a second shader statement frees the ones it replaces.
	delete shader_data;
	shader_data = data.release();
}

} // namespace GL
} // namespace Kov

#include "kov/gl/object.h"

#include "kov/core/exception.h"
#include "kov/gl/material.h"
#include "kov/gl/mesh.h"
#include "kov/gl/object_instance.h"
#include "kov/gl/program.h"
#include "kov/gl/program_data.h"
#include "kov/gl/texture.h"
#include "kov/gl/texture_unit_state.h"

namespace Kov {
namespace GL {

Object::Object():
	meshes(1, nullptr),
	main_texture(nullptr),
	material(nullptr),
	normal_pass(&passes[PassTag()])
{ }

Object::~Object()
{
	for(auto &entry: passes)
		delete entry.second.shader_data;
}

const ObjectPass &Object::get_pass(const PassTag &tag) const
{
	auto i = passes.find(tag);
	if(i==passes.end())
		throw KeyError("Unknown pass");
	return i->second;
}

void Object::prepare_pass(const ObjectPass &pass) const
{
	if(!meshes[0])
		throw InvalidState("Trying to render Object without mesh");

	if(pass.shader)
	{
		pass.shader->bind();
		pass.shader_data->apply();
		for(unsigned i=0; i<textures.size(); ++i)
		{
			TextureUnitState::activate(i);
			textures[i]->bind();
		}
	}
	else if(main_texture && pass.use_textures)
		main_texture->bind();

	if(material)
		material->apply();
}

void Object::finish_pass(const ObjectPass &pass) const
{
	if(pass.shader)
	{
		Program::unbind();
		for(unsigned i=textures.size(); i-->0; )
		{
			TextureUnitState::activate(i);
			Texture::unbind();
		}
	}
	else if(main_texture)
		Texture::unbind();
}

const Mesh &Object::get_lod_mesh(unsigned level) const
{
	if(level>=meshes.size())
		level = meshes.size()-1;
	// Slot 0 is known to be filled once the pass is prepared.
	while(!meshes[level])
		--level;
	return *meshes[level];
}

void Object::draw_instance(const ObjectInstance &inst, const ObjectPass &pass) const
{
	inst.setup_render(pass);
	get_lod_mesh(inst.get_level_of_detail()).draw();
	inst.finish_render(pass);
}

void Object::render(const PassTag &tag) const
{
	const ObjectPass &pass = get_pass(tag);
	prepare_pass(pass);
	meshes[0]->draw();
	finish_pass(pass);
}

void Object::render_instance(const ObjectInstance &inst, const PassTag &tag) const
{
	const ObjectPass &pass = get_pass(tag);
	prepare_pass(pass);
	draw_instance(inst, pass);
	finish_pass(pass);
}

void Object::render_instances(const std::list<const ObjectInstance *> &insts, const PassTag &tag) const
{
	const ObjectPass &pass = get_pass(tag);
	prepare_pass(pass);
	for(const ObjectInstance *inst: insts)
		draw_instance(*inst, pass);
	finish_pass(pass);
}

} // namespace GL
} // namespace Kov

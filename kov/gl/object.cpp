/*
 * Loads a shared model from a data file and draws it alone or through instances. Loader statements
 * fill the meshes, textures, material and passes; finish then stores each sampler's unit number in
 * every pass that has a program. Each render call runs prepare_pass, then the mesh draws, then
 * finish_pass, so state is set once even for a list of instances.
 */
#include "kov/gl/object.h"

#include <memory>

#include "kov/core/exception.h"
#include "kov/datafile/collection.h"
#include "kov/gl/material.h"
#include "kov/gl/mesh.h"
#include "kov/gl/object_instance.h"
#include "kov/gl/program.h"
#include "kov/gl/program_data.h"
#include "kov/gl/texture.h"
#include "kov/gl/texture_unit_state.h"
#include "kov/strings/format.h"

namespace Kov {
namespace GL {

namespace {

// Far beyond any real use; stops a data file from asking for billions of slots.
const unsigned max_level_of_detail = 255;

} // namespace


Object::Loader::Loader(Object &o, DataFile::Collection &c):
	object(o),
	coll(c)
{
	add("mesh", &Loader::mesh);
	add("lod_mesh", &Loader::lod_mesh);
	add("texture", &Loader::texture);
	add("shader_texture", &Loader::shader_texture);
	add("shader", &Loader::shader);
	add("pass", &Loader::pass);
	add("material", &Object::material);
	add("material_inline", &Loader::material_inline);
}

void Object::Loader::mesh(const std::string &name)
{
	// Slot 0, which the constructor creates, is the level every draw falls back to.
	object.meshes[0] = coll.get<Mesh>(name);
}

void Object::Loader::lod_mesh(unsigned level, const std::string &name)
{
	if(level>max_level_of_detail)
		throw InvalidParameterValue("Level of detail out of range");
	const Mesh *m = coll.get<Mesh>(name);
	object.meshes.resize(level+1);
	object.meshes[level] = m;
}

void Object::Loader::texture(const std::string &name)
{
	if(object.main_texture)
		throw Exception("Only one main texture may be specified");
	// The main texture also takes the next texture unit, for a sampler named texture.
	object.main_texture = coll.get<Texture>(name);
	object.textures.push_back(object.main_texture);
	texture_names.push_back("texture");
}

void Object::Loader::shader_texture(const std::string &arg)
{
	// With "diffuse=brick" the sampler is diffuse and the texture is brick; without '=' both are
	// the whole argument.
	std::string::size_type eq = arg.find('=');
	std::string uniform = arg.substr(0, eq);
	std::string name = (eq==std::string::npos ? arg : arg.substr(eq+1));
	object.textures.push_back(coll.get<Texture>(name));
	texture_names.push_back(uniform);
}

void Object::Loader::shader(const std::string &name)
{
	object.normal_pass->load_shader(coll, name, [this](DataFile::Loader &ldr){ load_sub(ldr); });
}

void Object::Loader::pass(const std::string &name)
{
	PassTag tag(name);
	if(object.passes.count(tag))
		throw KeyError("Duplicate pass name");
	// The block fills a local copy, so a failure leaves passes untouched; the copy's values are
	// freed here because the destructor frees only those held in passes.
	ObjectPass p;
	try
	{
		ObjectPass::Loader ldr(p, coll);
		load_sub(ldr);
		object.passes[tag] = p;
	}
	catch(...)
	{
		delete p.shader_data;
		throw;
	}
}

void Object::Loader::material_inline()
{
	std::unique_ptr<Material> mat(new Material);
	Material::Loader ldr(*mat);
	load_sub(ldr);
	std::string key = (FormatString("%p%p") % &object % mat.get()).str();
	coll.add(key, mat.get());
	object.material = mat.release();
}

void Object::Loader::finish()
{
	for(auto &entry: object.passes)
	{
		ObjectPass &p = entry.second;
		if(!p.shader_data)
			continue;
		// Unit i holds textures[i], as prepare_pass binds them; a sampler the program lacks has
		// location -1, so its value is dropped.
		for(unsigned i=0; i<texture_names.size(); ++i)
			p.shader_data->uniform1i(p.shader->get_uniform_location(texture_names[i]), i);
	}
}


// The default pass, with tag id 0, takes shader statements outside pass blocks; std::map keeps
// normal_pass valid as more passes are inserted.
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
		// Unbinding from the highest unit down leaves unit 0 active.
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
	// With meshes {A, null, C}, level 5 clamps to 2 and gives C; level 1 steps down to 0 and gives
	// A.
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
	// A plain render ignores levels of detail.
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
	// Only the instance hooks and the mesh draw repeat per instance.
	prepare_pass(pass);
	for(const ObjectInstance *inst: insts)
		draw_instance(*inst, pass);
	finish_pass(pass);
}

} // namespace GL
} // namespace Kov

/*
 * Loads a background's shader, texture and reflection strength from data. Once loading ends, it
 * builds the program's uniform values, which bind applies with the texture.
 */
#include "game/world/background.h"

#include "kov/core/exception.h"

Background::Loader::Loader(Background &b, Kov::DataFile::Collection &c):
	background(b),
	coll(c)
{
	add("shader", &Background::shader);
	add("texture", &Background::texture);
	add("reflect", &Background::reflect);
}

void Background::Loader::finish()
{
	if(!background.texture)
		throw Kov::Exception("Background without texture");
	if(!background.shader)
		return;

	const Kov::GL::Program &prog = *background.shader;
	std::unique_ptr<Kov::GL::ProgramData> data(new Kov::GL::ProgramData);
	// The samplers read unit 0 for the background and unit 1 for the reflection.
	data->uniform1i(prog.get_uniform_location("texture"), 0);
	data->uniform1i(prog.get_uniform_location("refl_tex"), 1);
	data->uniform1f(prog.get_uniform_location("refl_str"), background.reflect);
	background.shader_data = std::move(data);
}

void Background::bind(bool use_shader) const
{
	texture->bind();
	// Without a shader, shader_data is never made, so the shader test also guards the apply.
	if(shader && use_shader)
	{
		shader->bind();
		shader_data->apply();
	}
}

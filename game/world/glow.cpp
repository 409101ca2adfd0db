/*
 * The constructor builds one framebuffer with a half-size depth renderbuffer, two half-size colour
 * textures and two sets of blur uniforms, one texel apart along x or along y. Each frame prepare
 * must come before render: it draws the scene's "glow" pass into texture_a and blurs it back and
 * forth between the two textures, and render adds texture_a over the frame with additive blending.
 */
#include "game/world/glow.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "kov/datafile/collection.h"
#include "kov/gl/texture_unit_state.h"
#include "kov/io/file.h"

#include "game/world/geometry.h"
#include "game/world/world_host.h"

Glow::Glow(WorldHost &host, const Kov::GL::Program &prog):
	width(host.get_window_width()/2),
	height(host.get_window_height()/2),
	program(prog)
{
	framebuffer.reset(new Kov::GL::FramebufferObject);
	depth_buffer.reset(new Kov::GL::RenderbufferObject);
	depth_buffer->storage(GL_DEPTH_COMPONENT, width, height);
	framebuffer->attach_renderbuffer(GL_DEPTH_ATTACHMENT_EXT, *depth_buffer);

	texture_a = make_target();
	texture_b = make_target();
	// One texel per step: a 640-pixel-wide target gives an x offset of 1/640.
	shader_data_a = make_shader_data(1.0f/width, 0);
	shader_data_b = make_shader_data(0, 1.0f/height);

	Kov::GL::FramebufferObject::unbind();
	Kov::GL::Texture::unbind();
}


const Kov::GL::Program *Glow::find_program(WorldHost &host)
{
	Kov::DataFile::Collection &resources = host.get_resources();
	if(resources.contains("glow"))
		return resources.get<Kov::GL::Program>("glow");
	try
	{
		// Perhaps a loose program file of that name.
		return resources.get<Kov::GL::Program>("glow");
	}
	catch(const Kov::IO::FileNotFound &)
	{
		return nullptr;
	}
	catch(const Kov::KeyError &)
	{
		// A collection without a program creator.
		return nullptr;
	}
}

std::unique_ptr<Kov::GL::Texture2D> Glow::make_target() const
{
	std::unique_ptr<Kov::GL::Texture2D> tex(new Kov::GL::Texture2D);
	// OpenGL's default minifying filter needs mipmaps, which these textures never get; without
	// this they would be incomplete.
	tex->parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	tex->storage(Kov::GL::RGB, width, height, 0);
	// Null data reserves the image without uploading anything; prepare draws into it before render
	// reads it.
	tex->image(0, Kov::GL::RGB, GL_UNSIGNED_BYTE, nullptr);
	return tex;
}

std::unique_ptr<Kov::GL::ProgramData> Glow::make_shader_data(float dx, float dy) const
{
	std::unique_ptr<Kov::GL::ProgramData> data(new Kov::GL::ProgramData);
	// The two samplers read units 0 and 1, where prepare binds the same source texture.
	data->uniform1i(program.get_uniform_location("texture1"), 0);
	data->uniform1i(program.get_uniform_location("texture2"), 1);
	data->uniform2f(program.get_uniform_location("offset"), dx, dy);
	return data;
}

void Glow::prepare(const Kov::GL::Scene &scene)
{
	using namespace Kov::GL;

	// Lit surfaces come out black: only emission and unlit drawing remain.
	glEnable(GL_LIGHTING);
	const float no_ambient[4] = { 0, 0, 0, 1 };
	glLightModelfv(GL_LIGHT_MODEL_AMBIENT, no_ambient);
	glDisable(GL_LIGHT0);

	framebuffer->bind();
	glViewport(0, 0, width, height);
	framebuffer->attach_texture(GL_COLOR_ATTACHMENT0_EXT, *texture_a, 0);
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	scene.render("glow");

	// The blur replaces every texel: blending would only read them back.
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_BLEND);
	program.bind();
	// Even passes read a and write b with the x offsets, odd passes read b and write a with the y
	// offsets: a to b, b to a, a to b, b to a. With an even count the result lands in a, the
	// texture render reads.
	for(unsigned i=0; i<4; ++i)
	{
		bool from_a = (i%2==0);
		Texture2D &source = from_a ? *texture_a : *texture_b;
		// The texture being written is never the one being sampled.
		framebuffer->attach_texture(GL_COLOR_ATTACHMENT0_EXT, from_a ? *texture_b : *texture_a, 0);
		(from_a ? shader_data_a : shader_data_b)->apply();
		TextureUnitState::activate(0);
		source.bind();
		TextureUnitState::activate(1);
		source.bind();
		draw_fullscreen_quad();
	}

	Program::unbind();
	FramebufferObject::unbind();
	glDisable(GL_LIGHTING);
	glEnable(GL_BLEND);
	glEnable(GL_DEPTH_TEST);
	Texture::unbind();
	TextureUnitState::activate(0);
	Texture::unbind();
}

void Glow::render() const
{
	glBlendFunc(GL_ONE, GL_ONE);
	glDisable(GL_DEPTH_TEST);
	texture_a->bind();
	draw_fullscreen_quad();
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnable(GL_DEPTH_TEST);
}

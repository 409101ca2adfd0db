#include "game/world/reflection.h"

#include <algorithm>

#include <GL/gl.h>
#include <GL/glext.h>

#include "kov/gl/matrix.h"

#include "game/world/world_host.h"

/* Half the window's size: the floor shows the reflection dimmed and
filtered, where a quarter of the pixels look the same and cost a quarter of
the drawing. */
Reflection::Reflection(WorldHost &host):
	width(std::max(host.get_window_width()/2, 1U)),
	height(std::max(host.get_window_height()/2, 1U)),
	rendering(false)
{
	framebuffer.reset(new Kov::GL::FramebufferObject);
	depth_buffer.reset(new Kov::GL::RenderbufferObject);
	texture.reset(new Kov::GL::Texture2D);

	depth_buffer->storage(GL_DEPTH_COMPONENT, width, height);
	framebuffer->attach_renderbuffer(GL_DEPTH_ATTACHMENT_EXT, *depth_buffer);

	texture->parameter(GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	texture->parameter(GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	texture->parameter(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
	texture->parameter(GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	texture->storage(Kov::GL::RGB, width, height, 0);
	texture->image(0, Kov::GL::RGB, GL_UNSIGNED_BYTE, nullptr);
	framebuffer->attach_texture(GL_COLOR_ATTACHMENT0_EXT, *texture, 0);

	Kov::GL::FramebufferObject::unbind();
	Kov::GL::Texture::unbind();
}


void Reflection::prepare(const Kov::GL::Scene &scene, const Kov::GL::PassTag &tag, const Kov::GL::FixedLight &light)
{
	using namespace Kov::GL;

	push_matrix();
	scale(1, 1, -1);
	// The mirror reverses the winding of every face.
	glFrontFace(GL_CW);
	light.apply_to(0);

	framebuffer->bind();
	glViewport(0, 0, width, height);
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	rendering = true;
	scene.render(tag);
	rendering = false;

	FramebufferObject::unbind();
	glFrontFace(GL_CCW);
	pop_matrix();
}

/*
 * Wraps EXT_framebuffer_object names for render targets. A file-wide pointer records which
 * FramebufferObject was last bound through these classes. Attaching and checking status rebind
 * only when another one is recorded, and unbind makes no call when none is. Binding done elsewhere
 * does not update the pointer.
 */
#include "kov/gl/framebuffer_object.h"

#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"
#include "kov/gl/texture_2d.h"

namespace Kov {
namespace GL {

namespace {

const FramebufferObject *current_framebuffer = nullptr;

} // namespace


RenderbufferObject::RenderbufferObject():
	id(0)
{
	need_extension("GL_EXT_framebuffer_object");
	// In the EXT extension a generated name becomes a renderbuffer object at its first bind.
	glGenRenderbuffersEXT(1, &id);
	glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, id);
}

RenderbufferObject::~RenderbufferObject()
{
	glDeleteRenderbuffersEXT(1, &id);
}

void RenderbufferObject::bind() const
{
	glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, id);
}

void RenderbufferObject::storage(GLenum fmt, unsigned w, unsigned h)
{
	bind();
	glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, fmt, w, h);
}


FramebufferObject::FramebufferObject():
	id(0)
{
	need_extension("GL_EXT_framebuffer_object");
	glGenFramebuffersEXT(1, &id);
	// Through bind(), so current_framebuffer records the new object.
	bind();
}

FramebufferObject::~FramebufferObject()
{
	// OpenGL falls back to the window's framebuffer when the bound one goes.
	if(current_framebuffer==this)
		current_framebuffer = nullptr;
	glDeleteFramebuffersEXT(1, &id);
}

void FramebufferObject::bind()
{
	glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, id);
	current_framebuffer = this;
}

void FramebufferObject::unbind()
{
	// With nothing recorded, the window's framebuffer is taken as already bound.
	if(current_framebuffer)
	{
		glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
		current_framebuffer = nullptr;
	}
}

void FramebufferObject::bind_if_needed()
{
	if(current_framebuffer!=this)
		bind();
}

void FramebufferObject::attach_texture(GLenum attachment, Texture2D &tex, int level)
{
	// Attachments go to whichever framebuffer is bound, so this one is bound first.
	bind_if_needed();
	glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, attachment, tex.get_target(), tex.get_id(), level);
}

void FramebufferObject::attach_renderbuffer(GLenum attachment, RenderbufferObject &rb)
{
	bind_if_needed();
	glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT, rb.get_id());
}

GLenum FramebufferObject::check_status()
{
	bind_if_needed();
	return glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
}

} // namespace GL
} // namespace Kov

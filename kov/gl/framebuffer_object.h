// Off-screen render targets: a framebuffer object that knows which framebuffer
// is current, and the renderbuffers attached to it.
#ifndef KOV_GL_FRAMEBUFFER_OBJECT_H_
#define KOV_GL_FRAMEBUFFER_OBJECT_H_

#include <GL/gl.h>

namespace Kov {
namespace GL {

class Texture2D;

class RenderbufferObject
{
private:
	unsigned id;

public:
	// Needs GL_EXT_framebuffer_object.
	RenderbufferObject();
	~RenderbufferObject();
	RenderbufferObject(const RenderbufferObject &) = delete;
	RenderbufferObject &operator=(const RenderbufferObject &) = delete;

	unsigned get_id() const { return id; }

	void bind() const;
	void storage(GLenum, unsigned, unsigned);
};

class FramebufferObject
{
private:
	unsigned id;

public:
	// Needs GL_EXT_framebuffer_object; the new framebuffer is left bound.
	FramebufferObject();
	~FramebufferObject();
	FramebufferObject(const FramebufferObject &) = delete;
	FramebufferObject &operator=(const FramebufferObject &) = delete;

	unsigned get_id() const { return id; }

	void bind();
	// Returns to the window's framebuffer.
	static void unbind();

	void attach_texture(GLenum, Texture2D &, int);
	void attach_renderbuffer(GLenum, RenderbufferObject &);
	GLenum check_status();

private:
	void bind_if_needed();
};

} // namespace GL
} // namespace Kov

#endif

// An OpenGL rendering context for an AppWindow: current on the creating
// thread, presenting on request, its viewport following the window's size.
#ifndef KOV_WINDOW_OPENGL_CONTEXT_H_
#define KOV_WINDOW_OPENGL_CONTEXT_H_

#include <memory>

#include <sigc++/connection.h>

namespace Kov {

class AppWindow;

struct OpenGLContextOptions
{
	bool alpha;
	bool stencil;
	bool doublebuffer;
	// Not consulted: the window's framebuffer configuration is not multisampled.
	unsigned multisample;

	OpenGLContextOptions(): alpha(false), stencil(false), doublebuffer(true), multisample(0) { }
};

class OpenGLContext
{
public:
	// Platform state; defined by the GLX layer.
	struct Private;

private:
	AppWindow &window;
	std::unique_ptr<Private> priv;
	sigc::connection resize_connection;

public:
	OpenGLContext(AppWindow &window, const OpenGLContextOptions &options);
	~OpenGLContext();

	OpenGLContext(const OpenGLContext &) = delete;
	OpenGLContext &operator=(const OpenGLContext &) = delete;

	// Made current at construction; this makes it current again after another.
	void make_current();
	void swap_buffers();
	void window_resized(unsigned width, unsigned height);
};

} // namespace Kov

#endif

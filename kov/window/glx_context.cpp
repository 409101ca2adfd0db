// OpenGLContext on GLX: a compatibility context on the framebuffer
// configuration that the window chose when it was created.

#include "kov/window/opengl_context.h"

#include <GL/gl.h>
#include <sigc++/functors/mem_fun.h>

#include "kov/core/exception.h"
#include "kov/core/render_context.h"
#include "kov/window/app_window.h"
#include "kov/window/screen_display.h"
#include "kov/window/x11_private.h"

namespace Kov {

struct OpenGLContext::Private
{
	::Display *display = nullptr;
	// Stays null when glXCreateNewContext fails; the destructor then skips glXDestroyContext.
	GLXContext context = nullptr;
	RenderContext render;
};

namespace {

// value stays 0 when the query fails, so a failed query reads as the attribute being absent.
int get_attrib(::Display *display, GLXFBConfig config, int attrib)
{
	int value = 0;
	glXGetFBConfigAttrib(display, config, attrib, &value);
	return value;
}

} // namespace

OpenGLContext::OpenGLContext(AppWindow &w, const OpenGLContextOptions &options):
	window(w),
	priv(new Private)
{
	::Display *display = window.get_display().get_private().display;
	GLXFBConfig config = window.get_private().fbconfig;
	// More than was asked for is fine; less is not.
	if(!config || !get_attrib(display, config, GLX_DEPTH_SIZE)
		|| (options.alpha && !get_attrib(display, config, GLX_ALPHA_SIZE))
		|| (options.stencil && !get_attrib(display, config, GLX_STENCIL_SIZE))
		|| (options.doublebuffer && !get_attrib(display, config, GLX_DOUBLEBUFFER)))
		throw Exception("Couldn't find a suitable pixel format");

	priv->display = display;
	// True asks for direct rendering; no context is shared with this one.
	priv->context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
	// Made current first, because the buffer selection below applies to the current context.
	make_current();
	if(priv->context && !options.doublebuffer && get_attrib(display, config, GLX_DOUBLEBUFFER))
	{
		// Single buffering asked on a double-buffered window: draw where it shows.
		glDrawBuffer(GL_FRONT);
		glReadBuffer(GL_FRONT);
	}

	// The connection is kept so that the destructor can cut it before the object goes away.
	resize_connection = window.signal_resize.connect(sigc::mem_fun(*this, &OpenGLContext::window_resized));
}

OpenGLContext::~OpenGLContext()
{
	// Teardown order: resize calls stop first, then nothing is left current, then the context is
	// freed.
	resize_connection.disconnect();
	glXMakeCurrent(priv->display, None, nullptr);
	RenderContext::forget_current();
	if(priv->context)
		glXDestroyContext(priv->display, priv->context);
}

void OpenGLContext::make_current()
{
	glXMakeCurrent(priv->display, window.get_handle(), priv->context);
	priv->render.make_current();
}

void OpenGLContext::swap_buffers()
{
	glXSwapBuffers(priv->display, window.get_handle());
}

// Called through the window's resize signal; the viewport covers the whole new client area.
void OpenGLContext::window_resized(unsigned width, unsigned height)
{
	glViewport(0, 0, width, height);
}

} // namespace Kov

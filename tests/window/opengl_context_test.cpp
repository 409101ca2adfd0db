/*
 * Checks the OpenGL context the engine builds on an X window. Drawing must reach the window, the
 * requested buffers and the fixed-function pipeline must exist, and the viewport must follow
 * resizes. A deleted context must get no more resizes, and options the window's GLX framebuffer
 * configuration cannot meet must be refused. game_options asks for alpha and double buffering, and
 * single tests add stencil or swap the configuration.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <X11/Xutil.h>

#include "kov/core/exception.h"
#include "kov/window/opengl_context.h"
#include "kov/window/x11_private.h"
#include "tests/support/x_server.h"

using namespace Kov;
using KovTest::XWindowTest;

namespace {

OpenGLContextOptions game_options()
{
	OpenGLContextOptions options;
	options.alpha = true;
	options.doublebuffer = true;
	return options;
}

} // namespace

TEST_F(XWindowTest, ClearedColourReadsBackAfterSwap)
{
	open_window();
	// The GL calls that follow rely on the constructor leaving this context current.
	OpenGLContext context(*window, game_options());
	glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	context.swap_buffers();
	glFinish();

	// What reached the window itself, as the server holds it.
	XImage *image = XGetImage(user, window->get_handle(), 400, 300, 1, 1, AllPlanes, ZPixmap);
	ASSERT_TRUE(image);
	unsigned long pixel = XGetPixel(image, 0, 0);
	XDestroyImage(image);
	// The clear colour times 255 gives 63.75, 127.5 and 191.25, read as 8-bit red, green and blue
	// at bits 16, 8 and 0. The tolerance of 1 absorbs rounding.
	EXPECT_NEAR(64, static_cast<int>((pixel>>16)&0xFF), 1);
	EXPECT_NEAR(128, static_cast<int>((pixel>>8)&0xFF), 1);
	EXPECT_NEAR(191, static_cast<int>(pixel&0xFF), 1);
	EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(XWindowTest, ContextHasRequestedBuffersAndLegacyPipeline)
{
	open_window();
	OpenGLContextOptions options = game_options();
	options.stencil = true;
	OpenGLContext context(*window, options);

	GLboolean doublebuffer = GL_FALSE;
	glGetBooleanv(GL_DOUBLEBUFFER, &doublebuffer);
	EXPECT_TRUE(doublebuffer);
	GLint bits = 0;
	glGetIntegerv(GL_DEPTH_BITS, &bits);
	EXPECT_GT(bits, 0);
	glGetIntegerv(GL_ALPHA_BITS, &bits);
	EXPECT_GT(bits, 0);
	glGetIntegerv(GL_STENCIL_BITS, &bits);
	EXPECT_GT(bits, 0);

	// Fixed-function drawing works: a compatibility context.
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	// A single vertex draws nothing but is a legal call. Begin and end are not part of a core
	// profile, so no error here shows a compatibility context.
	glBegin(GL_TRIANGLES);
	glVertex2f(0, 0);
	glEnd();
	EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(XWindowTest, ViewportFollowsResize)
{
	open_window();
	OpenGLContext context(*window, game_options());
	XResizeWindow(user, window->get_handle(), 640, 400);
	// Lets the context see the resize before the viewport is queried. The viewport must then cover
	// all of 640x400.
	settle();
	GLint viewport[4] = { };
	glGetIntegerv(GL_VIEWPORT, viewport);
	EXPECT_EQ(0, viewport[0]);
	EXPECT_EQ(0, viewport[1]);
	EXPECT_EQ(640, viewport[2]);
	EXPECT_EQ(400, viewport[3]);
}

TEST_F(XWindowTest, DeletedContextGetsNoMoreResizes)
{
	open_window();
	{
		OpenGLContext context(*window, game_options());
	}
	XResizeWindow(user, window->get_handle(), 300, 200);
	// The resize is handled while the window lives but the context is gone.
	settle();
	// Reaching the deleted context would be a use after free.
	window.reset();
}

// The window's configuration is fixed when it is made: a context that needs
// a buffer the configuration lacks is refused rather than drawing nowhere.
TEST_F(XWindowTest, OptionsTheWindowCannotMeetAreRefused)
{
	open_window();
	::Display *dpy = engine_display();
	int count = 0;
	// Lists every configuration on the screen. lacking returns the first one whose attribute is
	// zero.
	GLXFBConfig *configs = glXGetFBConfigs(dpy, DefaultScreen(dpy), &count);
	ASSERT_TRUE(configs);
	auto lacking = [&](int attrib) -> GLXFBConfig {
		for(int i=0; i<count; ++i)
		{
			// Starts at 1, so a query that writes nothing does not count as lacking.
			int value = 1;
			glXGetFBConfigAttrib(dpy, configs[i], attrib, &value);
			if(!value)
				return configs[i];
		}
		return nullptr;
	};

	struct Case
	{
		const char *what;
		GLXFBConfig config;
		bool alpha;
		bool stencil;
		bool doublebuffer;
	};
	const Case cases[] =
	{
		{ "no configuration", nullptr, false, false, false },
		{ "no depth buffer", lacking(GLX_DEPTH_SIZE), false, false, false },
		{ "no alpha", lacking(GLX_ALPHA_SIZE), true, false, false },
		{ "no stencil", lacking(GLX_STENCIL_SIZE), false, true, false },
		{ "single-buffered", lacking(GLX_DOUBLEBUFFER), false, false, true },
	};
	GLXFBConfig chosen = window->get_private().fbconfig;
	for(const Case &c: cases)
	{
		// Skips cases this server has no configuration for. The first case is null on purpose.
		if(!c.config && c.what!=cases[0].what)
			continue;
		// Overrides the window's chosen configuration, so the context is asked to fit one that
		// cannot serve it.
		window->get_private().fbconfig = c.config;
		OpenGLContextOptions options;
		options.alpha = c.alpha;
		options.stencil = c.stencil;
		options.doublebuffer = c.doublebuffer;
		try
		{
			OpenGLContext context(*window, options);
			ADD_FAILURE() << c.what << ": no exception";
		}
		catch(const Exception &e)
		{
			EXPECT_STREQ("Couldn't find a suitable pixel format", e.what()) << c.what;
		}
	}
	// Puts the real configuration back before the window and the configuration list are released.
	window->get_private().fbconfig = chosen;
	XFree(configs);
	display->pump_messages();
}

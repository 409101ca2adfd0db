/*
 * Sets up the one X window and GLX context the rendering tests share, through a global test
 * environment registered at program start. It also provides the helpers declared in the header.
 * SetUp opens the display, picks a double-buffered RGBA visual with a depth buffer, creates the
 * context and a view_size square window, and makes the context current. TearDown undoes these
 * steps in reverse. FakeContextStrings points the library's context-string source at fake_source,
 * which answers GL_VERSION and GL_EXTENSIONS from two file-level pointers and returns null for
 * anything else.
 */
#include "gl_test_context.h"

#include <cstring>
#include <stdexcept>

#include <dlfcn.h>
#include <link.h>

// Before Xlib, whose macros clash with it.
#include <gtest/gtest.h>

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "kov/gl/extension.h"

namespace KovTest {

namespace {

Display *display = nullptr;
Window window = 0;
GLXContext context = nullptr;

/* The OpenGL driver is unloaded when the display closes; its globals then vanish
from the leak checker's view and whatever they still point to looks leaked.
Pinning the loaded driver keeps the leak report about our own code. */
int pin_driver(dl_phdr_info *info, std::size_t, void *)
{
	if(info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
		dlopen(info->dlpi_name, RTLD_NOW|RTLD_NOLOAD|RTLD_NODELETE);
	return 0;
}

class GLEnvironment: public testing::Environment
{
public:
	void SetUp() override
	{
		display = XOpenDisplay(nullptr);
		if(!display)
			throw std::runtime_error("no X display");
		int attribs[] = { GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
			GLX_DEPTH_SIZE, 16, None };
		XVisualInfo *vi = glXChooseVisual(display, DefaultScreen(display), attribs);
		if(!vi)
			throw std::runtime_error("no visual");
		context = glXCreateContext(display, vi, nullptr, True);
		XSetWindowAttributes attr = { };
		attr.colormap = XCreateColormap(display, RootWindow(display, vi->screen), vi->visual, AllocNone);
		window = XCreateWindow(display, RootWindow(display, vi->screen), 0, 0, view_size, view_size, 0, vi->depth,
			InputOutput, vi->visual, CWColormap, &attr);
		XFree(vi);
		XMapWindow(display, window);
		// Flushes the requests and waits until the server has handled them, so the window exists
		// when the context is made current on it.
		XSync(display, False);
		restore_context();
		dl_iterate_phdr(pin_driver, nullptr);
	}

	void TearDown() override
	{
		glXMakeCurrent(display, None, nullptr);
		glXDestroyContext(display, context);
		XDestroyWindow(display, window);
		XCloseDisplay(display);
	}
};

const char *fake_version = nullptr;
const char *fake_extensions = nullptr;

const GLubyte *fake_source(GLenum name)
{
	const char *text = (name==GL_VERSION ? fake_version : name==GL_EXTENSIONS ? fake_extensions : nullptr);
	return reinterpret_cast<const GLubyte *>(text);
}

testing::Environment *const environment = testing::AddGlobalTestEnvironment(new GLEnvironment);

} // namespace


void reset_view()
{
	glViewport(0, 0, view_size, view_size);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	glOrtho(0, view_size, 0, view_size, -1, 1);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_BLEND);
	glClearColor(0, 0, 0, 0);
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	glColor4f(1, 1, 1, 1);
}

Pixel read_pixel(int x, int y)
{
	Pixel p = { };
	// Drawing goes to the back buffer, since no buffers are swapped. Alignment 1 keeps the
	// one-pixel read packed into the four bytes of Pixel.
	glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
	return p;
}

void release_context()
{
	glXMakeCurrent(display, None, nullptr);
}

FakeContextStrings::FakeContextStrings(const char *version, const char *extensions)
{
	set(version, extensions);
}

FakeContextStrings::~FakeContextStrings()
{
	// Removes the fake source, so later checks read the real context.
	Kov::GL::set_context_string_source(nullptr);
}

void FakeContextStrings::set(const char *version, const char *extensions)
{
	fake_version = version;
	fake_extensions = extensions;
	Kov::GL::set_context_string_source(fake_source);
}

void restore_context()
{
	glXMakeCurrent(display, window, context);
}

} // namespace KovTest

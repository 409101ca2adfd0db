#include "tests/support/gl_test_context.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <dlfcn.h>
#include <link.h>

// Before Xlib, whose macros clash with it.
#include <gtest/gtest.h>

#include <GL/glx.h>

#include "kov/core/render_context.h"
#include "kov/gl/extension.h"
#include "kov/window/app_window.h"
#include "kov/window/opengl_context.h"
#include "kov/window/screen_display.h"

namespace KovTest {

namespace {

std::unique_ptr<Kov::ScreenDisplay> display;
std::unique_ptr<Kov::AppWindow> window;
std::unique_ptr<Kov::OpenGLContext> context;
unsigned window_width = view_size;
unsigned window_height = view_size;

// What GLX names as current once the engine's context exists.
::Display *glx_display = nullptr;
GLXContext glx_context = nullptr;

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
		/* Mesa's software rasterizer threads may still be winding down when the
		leak checker stops the process at exit, which crashes the checker now and
		then; one thread is plenty for the tests' tiny views. */
		setenv("LP_NUM_THREADS", "0", 0);
		display.reset(new Kov::ScreenDisplay(std::string()));
		window.reset(new Kov::AppWindow(*display, window_width, window_height, false));
		window->show();
		Kov::OpenGLContextOptions options;
		options.alpha = true;
		context.reset(new Kov::OpenGLContext(*window, options));
		glx_display = glXGetCurrentDisplay();
		glx_context = glXGetCurrentContext();
		if(!glx_context)
			throw std::runtime_error("no current OpenGL context");
		dl_iterate_phdr(pin_driver, nullptr);
	}

	void TearDown() override
	{
		context.reset();
		window.reset();
		display.reset();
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


void request_window_size(unsigned width, unsigned height)
{
	window_width = std::max<unsigned>(width, view_size);
	window_height = std::max<unsigned>(height, view_size);
}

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
	glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
	return p;
}

void release_context()
{
	glXMakeCurrent(glx_display, None, nullptr);
	Kov::RenderContext::forget_current();
}

FakeContextStrings::FakeContextStrings(const char *version, const char *extensions)
{
	set(version, extensions);
}

FakeContextStrings::~FakeContextStrings()
{
	Kov::GL::set_context_string_source(nullptr);
}

void FakeContextStrings::set(const char *version, const char *extensions)
{
	as_other_context(version, extensions);
	Kov::GL::set_context_string_source(fake_source);
}

void FakeContextStrings::as_other_context(const char *version, const char *extensions)
{
	fake_version = version;
	fake_extensions = extensions;
}

void restore_context()
{
	context->make_current();
}

struct ForeignContext::Private
{
	GLXPbuffer pbuffer = 0;
	GLXContext context = nullptr;
};

ForeignContext::ForeignContext():
	priv(new Private)
{
	static const int wanted[] = { GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None };
	int count = 0;
	GLXFBConfig *configs = glXChooseFBConfig(glx_display, DefaultScreen(glx_display), wanted, &count);
	GLXFBConfig config = (configs && count ? configs[0] : nullptr);
	if(configs)
		XFree(configs);
	if(config)
		priv->context = glXCreateNewContext(glx_display, config, GLX_RGBA_TYPE, nullptr, True);
	if(!priv->context)
		throw std::runtime_error("no OpenGL context on a pbuffer");
	static const int size[] = { GLX_PBUFFER_WIDTH, view_size, GLX_PBUFFER_HEIGHT, view_size, None };
	priv->pbuffer = glXCreatePbuffer(glx_display, config, size);
}

ForeignContext::~ForeignContext()
{
	glXDestroyContext(glx_display, priv->context);
	glXDestroyPbuffer(glx_display, priv->pbuffer);
}

void ForeignContext::make_current()
{
	glXMakeContextCurrent(glx_display, priv->pbuffer, priv->pbuffer, priv->context);
}

} // namespace KovTest

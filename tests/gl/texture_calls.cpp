/* glActiveTexture is reached through the engine's entry-point table, whose
pointer is swapped for a recording one.  The OpenGL 1.1 functions are called
straight from the library: this program defines them itself, so that the
engine's calls land here, and passes each on to the library's. */
#include "tests/gl/texture_calls.h"

#include <dlfcn.h>

#include <GL/gl.h>

#include "kov/gl/entry_points.h"

namespace KovTest
{

namespace
{

std::vector<std::string> *recording = nullptr;
decltype(Kov::GL::glActiveTexture) table_active_texture = nullptr;

void record(const char *name)
{
	if(recording)
		recording->push_back(name);
}

template <typename F> F library_function(const char *name)
{
	return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void APIENTRY recorded_active_texture(GLenum unit)
{
	record("glActiveTexture");
	table_active_texture(unit);
}

} // namespace

TextureCalls::TextureCalls()
{
	recording = &sent;
	table_active_texture = Kov::GL::glActiveTexture;
	Kov::GL::glActiveTexture = recorded_active_texture;
}

TextureCalls::~TextureCalls()
{
	Kov::GL::glActiveTexture = table_active_texture;
	recording = nullptr;
}

} // namespace KovTest

extern "C" void GLAPIENTRY glEnable(GLenum cap)
{
	static auto library = KovTest::library_function<void (*)(GLenum)>("glEnable");
	KovTest::record("glEnable");
	library(cap);
}

extern "C" void GLAPIENTRY glDisable(GLenum cap)
{
	static auto library = KovTest::library_function<void (*)(GLenum)>("glDisable");
	KovTest::record("glDisable");
	library(cap);
}

extern "C" void GLAPIENTRY glBindTexture(GLenum target, GLuint texture)
{
	static auto library = KovTest::library_function<void (*)(GLenum, GLuint)>("glBindTexture");
	KovTest::record("glBindTexture");
	library(target, texture);
}

// The one window and OpenGL context of the rendering tests, and helpers to
// draw into it and read back what was drawn.
#ifndef KOV_TESTS_SUPPORT_GL_TEST_CONTEXT_H_
#define KOV_TESTS_SUPPORT_GL_TEST_CONTEXT_H_

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "kov/core/exception.h"
#include "kov/datafile/parser.h"
#include "kov/io/memory.h"

namespace KovTest {

const int view_size = 64;

struct Pixel
{
	unsigned char r, g, b, a;

	bool operator==(const Pixel &o) const { return r==o.r && g==o.g && b==o.b; }
};

inline std::ostream &operator<<(std::ostream &out, const Pixel &p)
{
	return out << '(' << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ')';
}

const Pixel black = { 0, 0, 0, 255 };

/* A program whose pictures are bigger than the view asks for a window of that
size (at least view_size) from a static initialiser, before its tests start;
the view of reset_view stays in the lower left corner. */
void request_window_size(unsigned width, unsigned height);

// Clears to black and sets identity matrices with an orthographic view of
// 0..view_size in x and y.
void reset_view();
Pixel read_pixel(int x, int y);

// Releases and makes current again the test context.
void release_context();
void restore_context();

/* An OpenGL context on a pbuffer of its own, on the test display, that
make_current makes current straight through GLX, as a library outside the
engine would: the engine is not told. */
class ForeignContext
{
public:
	ForeignContext();
	~ForeignContext();
	ForeignContext(const ForeignContext &) = delete;
	ForeignContext &operator=(const ForeignContext &) = delete;

	void make_current();

private:
	struct Private;
	std::unique_ptr<Private> priv;
};

// The message of the exception of type E that f throws.
template<typename E, typename F>
std::string error_of(F f)
{
	try
	{
		f();
	}
	catch(const E &e)
	{
		return e.what();
	}
	return "(nothing thrown)";
}

// Loads data-file text into an object with its own loader.
template<typename T, typename... Extra>
void load_text(T &obj, const std::string &text, Extra &... extra)
{
	Kov::IO::Memory mem(text.data(), text.size());
	Kov::DataFile::Parser parser(mem, "test.data");
	typename T::Loader loader(obj, extra...);
	loader.load(parser);
}

// Pairs of data-file text and the error it must end with.
typedef std::vector<std::pair<const char *, const char *>> LoadErrorCases;

// Loads each text into a fresh T and compares the error it throws.
template<typename T, typename... Extra>
void expect_load_errors(const LoadErrorCases &cases, Extra &... extra)
{
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.first);
		T obj;
		EXPECT_EQ(error_of<Kov::Exception>([&]{ load_text(obj, c.first, extra...); }), c.second);
	}
}

/* Makes the extension and version checks see a context with the given version
text and extension list (either may be null) while it lives. */
class FakeContextStrings
{
public:
	FakeContextStrings(const char *version, const char *extensions);
	~FakeContextStrings();
	void set(const char *version, const char *extensions);
	// Other texts, as another context would give, without the checks forgetting
	// what they read.
	void as_other_context(const char *version, const char *extensions);
};

} // namespace KovTest

#endif

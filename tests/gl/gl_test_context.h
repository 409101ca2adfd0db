// The one window and OpenGL context of the rendering tests, and helpers to
// draw into it and read back what was drawn.
#ifndef KOV_TESTS_GL_GL_TEST_CONTEXT_H_
#define KOV_TESTS_GL_GL_TEST_CONTEXT_H_

#include <ostream>
#include <string>

#include <GL/gl.h>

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

// Clears to black and sets identity matrices with an orthographic view of
// 0..view_size in x and y.
void reset_view();
Pixel read_pixel(int x, int y);

// Releases and makes current again the test context.
void release_context();
void restore_context();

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

/* Makes the extension and version checks see a context with the given version
text and extension list (either may be null) while it lives. */
class FakeContextStrings
{
public:
	FakeContextStrings(const char *version, const char *extensions);
	~FakeContextStrings();
	void set(const char *version, const char *extensions);
};

} // namespace KovTest

#endif

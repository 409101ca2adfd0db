#include <gtest/gtest.h>

#include "kov/datafile/parser.h"
#include "kov/gl/font.h"
#include "kov/gl/texture_2d.h"
#include "kov/gltk/label.h"
#include "kov/gltk/style.h"
#include "kov/io/memory.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;

namespace {

struct LabelTest: testing::Test
{
	Resources res;

	LabelTest() { KovTest::load_resources(res, KovTest::plain_text); }
};

} // namespace

// What a label is given is drawn by decoding it: a stray byte, say one quoted
// by a parse error, is kept as an escape instead.
TEST_F(LabelTest, TextIsAlwaysValidUtf8)
{
	Label made(res, "at '\xEF'");
	EXPECT_EQ("at '\\xEF'", made.get_text());

	Label l(res);
	l.set_text("Parse error at '\xEF'");
	EXPECT_EQ("Parse error at '\\xEF'", l.get_text());
	l.set_text("caf\xC3\xA9");
	EXPECT_EQ("caf\xC3\xA9", l.get_text());

	std::string text = "text \"\xC3\"; wrap true;";
	IO::Memory mem(text.data(), text.size());
	DataFile::Parser parser(mem, "label.data");
	Label loaded(res);
	Label::Loader loader(loaded);
	loader.load(parser);
	EXPECT_EQ("\\xC3", loaded.get_text());
	EXPECT_TRUE(loaded.get_wrap());
	EXPECT_FALSE(l.get_wrap());
}

// Letters of the test font are 9 pixels wide; it has no space glyph.
TEST_F(LabelTest, WrapsAtSpacesAndInsideLongWords)
{
	const struct
	{
		const char *text;
		unsigned width;
		std::vector<std::string> lines;
	} cases[] = {
		{ "", 100, { "" } },
		{ "ABC DEF", 100, { "ABC DEF" } },
		{ "ABC DEF", 54, { "ABC DEF" } },
		{ "ABC DEF", 53, { "ABC", "DEF" } },
		{ "ABC  DEF ", 100, { "ABC DEF" } },
		{ "AB\nCD", 100, { "AB", "CD" } },
		// A line feed at the end opens no line.
		{ "AB\n\nCD\n", 100, { "AB", "", "CD" } },
		{ "ABCDEF", 30, { "ABC", "DEF" } },
		{ "AB CDEFABCD EF", 40, { "AB", "CDEF", "ABCD", "EF" } },
		// Not even one letter fits: one a line.
		{ "ABC", 5, { "A", "B", "C" } },
	};
	for(const auto &c: cases)
	{
		Label l(res, c.text);
		EXPECT_EQ(c.lines, l.wrap_lines(c.width)) << '"' << c.text << "\" in " << c.width;
	}
}

// Wrapped lines of a font so large that a line, or the block of lines,
// exceeds every integer; and of a font of size 0 whose line height, the
// infinite height scaled by 0, is not a number.  Both are drawn (off every
// screen, or not at all) without an undefined conversion.
TEST_F(LabelTest, WrappedFontBeyondAnyTextBox)
{
	GL::Texture2D *tex = new GL::Texture2D;
	tex->storage(GL::RGBA, 1, 1, 0);
	res.add<GL::Texture2D>("t", tex);
	// The data-file syntax writes no exponents.
	const std::string e30 = "1" + std::string(30, '0');
	const std::string e38 = "3" + std::string(38, '0');
	KovTest::load_resources(
	    res, "font \"huge\" { texture \"t\"; default_size " + e30 + "; ascent 1; descent -" + e30 +
	             "; glyph 65 { advance 100000000; }; };"
	             "font \"nan\" { texture \"t\"; default_size 0; ascent " +
	             e38 + "; descent -" + e38 +
	             "; glyph 65 { advance 1; }; };"
	             "style \"label-huge\" { font \"huge\"; special \"text\" { fill 0 0; align 1 1; }; };"
	             "style \"label-nan\" { font \"nan\"; special \"text\" { fill 0 0; align 0.5 0.5; }; };");
	for(const char *style : {"huge", "nan"})
	{
		SCOPED_TRACE(style);
		Label l(res, "AAA AA\nA");
		l.set_style(style);
		l.set_wrap(true);
		l.set_size(100, 20);
		KovTest::reset_view();
		l.render();
		EXPECT_EQ(KovTest::read_pixel(50, 10), KovTest::black);
	}
}

// Letters are 9 pixels wide and the test font draws no dots: a cut keeps as
// many letters of the head as leave room for the tail.
TEST_F(LabelTest, CutTextFitsTheWidth)
{
	const struct
	{
		const char *head;
		const char *tail;
		unsigned width;
		const char *text;
	} cases[] = {
	    {"ABCDEF", "", 54, "ABCDEF"},
	    {"ABCDEF", "", 53, "ABCDE..."},
	    {"ABCD", "EF", 53, "ABC...EF"},
	    // No space just before the dots.
	    {"AB CDEF", "", 20, "AB..."},
	    {"ABCDEF", "EF", 10, "...EF"},
	    {"", "", 0, ""},
	};
	for(const auto &c : cases)
	{
		Label l(res);
		l.set_geometry(Geometry(0, 0, c.width, 20));
		l.set_text_cut(c.head, c.tail);
		EXPECT_EQ(c.text, l.get_text()) << c.head << '|' << c.tail << " in " << c.width;
	}
}

#include <gtest/gtest.h>

#include "kov/codecs/utf8.h"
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

// The cut text is measured with a font whose dots have a width: letters are 8
// pixels wide, a dot 3 and a space 4, so "..." takes 9.  Where the tail does
// not fit after the dots it goes whole: a count cut short, " (1 of 1" out of
// " (1 of 12)", would read as another count.  Where not even "..." fits, as
// many dots as fit still tell the player that a title is there.
TEST_F(LabelTest, CutTextFitsTheWidth)
{
	KovTest::load_resources(res, "font \"dots\" { default_size 4; ascent 0.75; descent -0.25;"
	                             " glyph 65 { advance 2; }; glyph 66 { advance 2; }; glyph 67 { advance 2; };"
	                             " glyph 68 { advance 2; }; glyph 69 { advance 2; }; glyph 70 { advance 2; };"
	                             " glyph 201 { advance 2; }; glyph 46 { advance 0.75; }; glyph 32 { advance 1; }; };"
	                             "style \"label-dots\" { font \"dots\"; special \"text\" { }; };");
	auto cut = [&](const std::string &head, const std::string &tail, unsigned width)
	{
		Label l(res);
		l.set_style("dots");
		l.set_geometry(Geometry(0, 0, width, 20));
		l.set_text_cut(head, tail);
		const GL::Font &font = l.get_style()->get_font();
		Codecs::Utf8::Decoder dec;
		EXPECT_LE(font.get_string_width(l.get_text(), dec) * font.get_default_size(), width)
		    << head << '|' << tail << " in " << width << ": " << l.get_text();
		return l.get_text();
	};

	const struct
	{
		const char *head;
		const char *tail;
		unsigned width;
		const char *text;
	} cases[] = {
	    {"ABCDEF", "", 48, "ABCDEF"},
	    {"ABCDEF", "", 47, "ABCD..."},
	    {"ABCD", "EF", 47, "AB...EF"},
	    // Whole characters only.
	    {"A\303\211BC", "", 25, "A\303\211..."},
	    // No space just before the dots.
	    {"AB CDEF", "", 37, "AB C..."},
	    {"AB CDEF", "", 36, "AB..."},
	    {"ABCDEF", "", 17, "A..."},
	    {"ABCDEF", "", 16, "..."},
	    {"ABCDEF", "", 9, "..."},
	    {"ABCDEF", "", 8, ".."},
	    {"ABCDEF", "", 3, "."},
	    {"ABCDEF", "", 2, ""},
	    {"ABCDEF", "", 0, ""},
	    {"ABCDEF", "EF", 25, "...EF"},
	    {"ABCDEF", "EF", 24, "..."},
	    {"ABCDEF", "EF", 10, "..."},
	    {"", "EF", 16, "EF"},
	    {"", "EF", 15, "..."},
	    {"", "", 0, ""},
	};
	for(const auto &c : cases)
		EXPECT_EQ(c.text, cut(c.head, c.tail, c.width)) << c.head << '|' << c.tail << " in " << c.width;

	// Every width in between stays inside the label too.
	for(unsigned width = 0; width <= 60; ++width)
	{
		cut("AB CDEF", "", width);
		cut("A\303\211 B", "EF", width);
	}
}

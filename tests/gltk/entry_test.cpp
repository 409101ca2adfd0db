/*
 * Drives an Entry with key presses and checks, after each, the text, the edit position counted in
 * bytes, and that the text is still valid UTF-8. It also checks that set_text puts the position at
 * the end of the new text, and that text in a font too large for any integer box renders without
 * reaching the screen.
 */
#include <gtest/gtest.h>

#include "kov/codecs/utf8.h"
#include "kov/gl/texture_2d.h"
#include "kov/gltk/entry.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;

namespace {

// These are the key codes passed to key_press; in the steps, any other key inserts its character
// when that character is nonzero.
const unsigned backspace = 8, enter = 10, left = 160, right = 161;

struct EntryTest: testing::Test
{
	Resources res;

	EntryTest() { KovTest::load_resources(res, KovTest::plain_text); }
};

} // namespace

TEST_F(EntryTest, Editing)
{
	// character is a 16-bit unit, which is why half a surrogate pair can be sent; pos is a byte
	// offset into text.
	struct Step
	{
		unsigned key;
		unsigned short character;
		const char *text;
		unsigned pos;
	};
	struct Case
	{
		const char *initial;
		std::vector<Step> steps;
	};
	// In the multibyte case, é (2 bytes) then € (3 bytes) put the position at 3, then 6. Left goes
	// to 3, then 1. Backspace at 3 removes both bytes of é and leaves the position at 1.
	const Case cases[] =
	{
		{ "abc", {
			{ backspace, 8, "ab", 2 }, { left, 0, "ab", 1 }, { left, 0, "ab", 0 }, { left, 0, "ab", 0 },
			{ backspace, 8, "ab", 0 }, { right, 0, "ab", 1 }, { right, 0, "ab", 2 }, { right, 0, "ab", 2 } } },
		{ "ab", { { left, 0, "ab", 1 }, { 65, 'A', "aAb", 2 } } },
		// Enter changes nothing; Left only moves, whatever character it carries.
		{ "ab", { { enter, 13, "ab", 2 }, { left, 'x', "ab", 1 }, { 46, 0, "ab", 1 } } },
		// Characters of several bytes are stepped over and deleted whole.
		{ "a", {
			{ 0, 0xE9, "a\xc3\xa9", 3 }, { 0, 0x20AC, "a\xc3\xa9\xe2\x82\xac", 6 }, { left, 0, "a\xc3\xa9\xe2\x82\xac", 3 },
			{ left, 0, "a\xc3\xa9\xe2\x82\xac", 1 }, { right, 0, "a\xc3\xa9\xe2\x82\xac", 3 },
			{ backspace, 8, "a\xe2\x82\xac", 1 }, { right, 0, "a\xe2\x82\xac", 4 }, { backspace, 8, "a", 1 } } },
		// Half a surrogate pair inserts nothing.
		{ "", { { 0, 0xD83D, "", 0 }, { 0, 0xDE00, "", 0 }, { 0, ' ', " ", 1 } } },
	};
	for(const Case &c: cases)
	{
		Entry e(res, c.initial);
		EXPECT_EQ(e.get_edit_position(), std::string(c.initial).size());
		for(const Step &s: c.steps)
		{
			e.key_press(s.key, 0, s.character);
			// The trace is set after the press, so it labels only the checks that follow.
			SCOPED_TRACE(std::string(c.initial)+" key "+std::to_string(s.key)+" char "+std::to_string(s.character));
			EXPECT_EQ(e.get_text(), s.text);
			EXPECT_EQ(e.get_edit_position(), s.pos);
			// No step may split a character, so every step must leave text that the UTF-8 detector
			// accepts.
			EXPECT_TRUE(Codecs::Utf8().detect(e.get_text()));
		}
	}
}

TEST_F(EntryTest, SetText)
{
	Entry e(res, "abc");
	e.set_text("");
	EXPECT_EQ(e.get_edit_position(), 0u);
	e.set_text("x\xc3\xa9");
	EXPECT_EQ(e.get_edit_position(), 3u);
	// Left from byte 3 steps over the two-byte é and lands on byte 1.
	e.key_press(left, 0, 0);
	EXPECT_EQ(e.get_edit_position(), 1u);
}

TEST_F(EntryTest, FontBeyondAnyTextBox)
{
	// The text box of a font this large exceeds every integer; it is drawn
	// (off every screen) without an undefined conversion.
	GL::Texture2D *tex = new GL::Texture2D;
	tex->storage(GL::RGBA, 1, 1, 0);
	res.add<GL::Texture2D>("t", tex);
	// The data-file syntax writes no exponents.
	const std::string e30 = "1"+std::string(30, '0');
	// A default size of 10^30 and an advance of 10^8 make the box of "AAA" far wider than any int.
	KovTest::load_resources(res, "font \"huge\" { texture \"t\"; default_size "+e30+"; ascent 1; descent -"+e30+";"
	                             " glyph 65 { advance 100000000; }; };"
	                             "style \"entry-huge\" { font \"huge\"; special \"text\" { fill 0 0; align 1 1; }; };");
	Entry e(res);
	e.set_style("huge");
	e.set_size(100, 20);
	e.set_text("AAA");
	KovTest::reset_view();
	e.render();
	// The pixel at the entry's centre stays black, so none of the huge text is drawn there.
	EXPECT_EQ(KovTest::read_pixel(50, 10), KovTest::black);
}

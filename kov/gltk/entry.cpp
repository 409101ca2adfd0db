/*
 * Holds UTF-8 text with a byte cursor that key presses move, delete before or insert at, always by
 * whole characters. Rendering draws the text and places the cursor graphic at the width of the
 * text before the cursor.
 */
#include "kov/gltk/entry.h"

#include "kov/codecs/utf8.h"
#include "kov/gl/font.h"
#include "kov/gl/matrix.h"
#include "kov/gltk/clamped_cast.h"
#include "kov/gltk/graphic.h"
#include "kov/gltk/part.h"
#include "kov/gltk/style.h"

namespace Kov {
namespace GLtk {

namespace {

const unsigned key_backspace = 8;
const unsigned key_left = 160;
const unsigned key_right = 161;

bool is_continuation(char c)
{
	// Continuation bytes have the form 10xxxxxx; any other byte begins a character.
	return (static_cast<unsigned char>(c)&0xC0)==0x80;
}

} // namespace

Entry::Entry(Resources &r, const std::string &t):
	Widget(r),
	text(t),
	edit_pos(t.size())
{
	update_style();
}

void Entry::set_text(const std::string &t)
{
	text = t;
	edit_pos = text.size();
}

void Entry::key_press(unsigned key, unsigned, unsigned short character)
{
	// Steps and deletions go by whole characters, so that the text stays
	// valid UTF-8.
	if(key==key_left || key==key_backspace)
	{
		if(edit_pos==0)
			return;
		unsigned end = edit_pos;
		// Steps back to the lead byte. Before a two-byte character the cursor moves back 2, and
		// backspace erases both bytes.
		do
			--edit_pos;
		while(edit_pos>0 && is_continuation(text[edit_pos]));
		if(key==key_backspace)
			text.erase(edit_pos, end-edit_pos);
	}
	else if(key==key_right)
	{
		if(edit_pos>=text.size())
			return;
		do
			++edit_pos;
		while(edit_pos<text.size() && is_continuation(text[edit_pos]));
	}
	else if(character>=32)
	{
		// Half of a surrogate pair is no character of its own.
		if(character>=0xD800 && character<0xE000)
			return;
		// Codes below 32 insert nothing; the rest fit in 16 bits and so encode to 1 to 3 bytes.
		std::string bytes;
		Codecs::Utf8::Encoder().encode_char(character, bytes);
		text.insert(edit_pos, bytes);
		edit_pos += bytes.size();
	}
}

void Entry::render_special(const Part &part) const
{
	if(part.get_name()=="text")
		render_text(part, text);
	else if(part.get_name()=="cursor")
	{
		const Graphic *graphic = part.get_graphic(state);
		if(!graphic)
			return;
		const GL::Font &font = style->get_font();
		float size = font.get_default_size();
		Codecs::Utf8::Decoder dec;
		Geometry rect;
		// rect.w is the whole text's width, so the part's alignment moves the cursor as far as it
		// would move the whole text.
		rect.x = clamped_cast<int>(size*font.get_string_width(text.substr(0, edit_pos), dec));
		rect.y = 0;
		rect.w = clamped_cast<unsigned>(size*font.get_string_width(text, dec));
		rect.h = part.get_geometry().h;
		part.get_alignment().apply(rect, geom, part.get_margin());
		GL::push_matrix();
		GL::translate(static_cast<float>(rect.x), static_cast<float>(rect.y), 0.0f);
		graphic->render(part.get_geometry().w, rect.h);
		GL::pop_matrix();
	}
}

} // namespace GLtk
} // namespace Kov

#include "kov/gltk/label.h"

#include <algorithm>
#include <cmath>

#include "kov/codecs/utf8.h"
#include "kov/gl/font.h"
#include "kov/gltk/clamped_cast.h"
#include "kov/gltk/part.h"
#include "kov/gltk/style.h"

namespace Kov {
namespace GLtk {

Label::Label(Resources &r, const std::string &t):
	Widget(r),
	text(Codecs::Utf8::escape_invalid(t)),
	wrap(false)
{
	update_style();
}

void Label::set_text(const std::string &t)
{
	// Drawing decodes the text; a byte quoted from a broken file must show
	// as itself, not stop the program.
	text = Codecs::Utf8::escape_invalid(t);
}

void Label::set_text_cut(const std::string &head, const std::string &tail)
{
	const std::string kept_head = Codecs::Utf8::escape_invalid(head);
	const std::string kept_tail = Codecs::Utf8::escape_invalid(tail);
	text = kept_head + kept_tail;

	long long room = static_cast<long long>(geom.w);
	for(const Part &part : style->get_parts())
		if(part.get_name() == "text")
			room -= static_cast<long long>(part.get_margin().left) + part.get_margin().right;

	const GL::Font &font = style->get_font();
	float size = font.get_default_size();
	if(size <= 0)
		return;
	Codecs::Utf8::Decoder dec(Codecs::IGNORE_ERRORS);
	// Each candidate is measured whole, as it will be drawn: a sum of its
	// parts could round differently and overrun by a fraction.
	auto fits = [&](const std::string &t) { return font.get_string_width(t, dec) * size <= room; };
	if(fits(text))
		return;

	static const std::string ellipsis = "...";
	const std::string end = ellipsis + kept_tail;
	if(!fits(end))
	{
		// The tail shows whole or not at all: a count cut short, " (1 of 1"
		// of " (1 of 12)", would read as another.  As many dots as fit
		// still tell that there is a text.
		std::string dots = ellipsis;
		while(!dots.empty() && !fits(dots))
			dots.pop_back();
		text = dots;
		return;
	}

	auto keep = kept_head.begin();
	for(auto i = kept_head.begin(); i != kept_head.end();)
	{
		dec.decode_char(kept_head, i);
		if(!fits(std::string(kept_head.begin(), i) + end))
			break;
		keep = i;
	}
	std::string cut(kept_head.begin(), keep);
	// Dots after a space would stand apart from the word they shorten.
	cut.erase(cut.find_last_not_of(' ') + 1);
	text = cut + end;
}

std::vector<std::string> Label::wrap_lines(unsigned width) const
{
	const GL::Font &font = style->get_font();
	float size = font.get_default_size();
	float limit = (size>0 ? width/size : 0);
	float space = font.get_glyph_advance(' ');

	std::vector<std::string> lines;
	std::string line;
	float line_w = 0;
	std::string word;
	float word_w = 0;

	auto place_word = [&]()
	{
		if(word.empty())
			return;
		if(line.empty())
		{
			line = word;
			line_w = word_w;
		}
		else if(line_w+space+word_w<=limit)
		{
			line += ' ';
			line += word;
			line_w += space+word_w;
		}
		else
		{
			lines.push_back(line);
			line = word;
			line_w = word_w;
		}
		word.clear();
		word_w = 0;
	};

	Codecs::Utf8::Decoder dec(Codecs::IGNORE_ERRORS);
	for(auto i = text.begin(); i!=text.end();)
	{
		auto start = i;
		Codecs::UnicodeChar c = dec.decode_char(text, i);
		if(c=='\n')
		{
			place_word();
			lines.push_back(line);
			line.clear();
			line_w = 0;
		}
		else if(c==' ')
			place_word();
		else
		{
			float advance = font.get_glyph_advance(c);
			if(!word.empty() && word_w+advance>limit)
			{
				// Too long for any line: it gets lines of its own, broken
				// between characters.
				if(!line.empty())
					lines.push_back(line);
				lines.push_back(word);
				line.clear();
				line_w = 0;
				word.clear();
				word_w = 0;
			}
			word.append(start, i);
			word_w += advance;
		}
	}
	place_word();
	if(!line.empty() || lines.empty())
		lines.push_back(line);
	return lines;
}

void Label::render_special(const Part &part) const
{
	if(part.get_name()!="text")
		return;
	if(!wrap)
	{
		render_text(part, text);
		return;
	}

	const Sides &margin = part.get_margin();
	long long room = static_cast<long long>(geom.w)-margin.left-margin.right;
	std::vector<std::string> lines = wrap_lines(static_cast<unsigned>(std::max(room, 1LL)));

	const GL::Font &font = style->get_font();
	float size = font.get_default_size();
	Codecs::Utf8::Decoder dec;
	std::vector<unsigned> widths;
	unsigned block_w = 0;
	// Font metrics come from data files: a line or the block may exceed any
	// integer.
	for(const std::string &l: lines)
	{
		widths.push_back(clamped_cast<unsigned>(font.get_string_width(l, dec) * size));
		block_w = std::max(block_w, widths.back());
	}
	unsigned line_h = clamped_cast<unsigned>((font.get_ascent() - font.get_descent()) * size);

	// The lines as one block, placed as a single line would be; each line
	// then takes the same alignment inside the block.
	Geometry block(0, clamped_cast<int>(-font.get_descent() * size), block_w,
	               clamped_cast<unsigned>(static_cast<double>(line_h) * lines.size()));
	const Alignment &align = part.get_alignment();
	align.apply(block, geom, margin);
	for(unsigned k = 0; k<lines.size(); ++k)
	{
		double shift = std::trunc((static_cast<double>(block.w) - widths[k]) * align.align_x);
		int x = clamped_cast<int>(block.x + shift);
		int y = clamped_cast<int>(block.y + static_cast<double>(block.h) - static_cast<double>(k + 1) * line_h);
		render_text_at(x, y, lines[k]);
	}
}


Label::Loader::Loader(Label &l):
	Widget::Loader(l)
{
	add("text", &Loader::text);
	add("wrap", &Label::wrap);
}

void Label::Loader::text(const std::string &t)
{
	get_object().set_text(t);
}

} // namespace GLtk
} // namespace Kov

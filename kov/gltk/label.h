// A line of text, or with wrapping on, a block of lines broken to the
// label's width.
#ifndef KOV_GLTK_LABEL_H_
#define KOV_GLTK_LABEL_H_

#include <string>
#include <vector>

#include "kov/gltk/widget.h"

namespace Kov {
namespace GLtk {

class Label: public Widget
{
public:
	class Loader: public Widget::Loader
	{
	public:
		explicit Loader(Label &);
		Label &get_object() const { return static_cast<Label &>(widget); }

	private:
		void text(const std::string &);
	};

private:
	// Always valid UTF-8: a label shows whatever it is given.
	std::string text;
	bool wrap;

public:
	explicit Label(Resources &, const std::string & = std::string());

	// Bytes that are not UTF-8 are kept as \xHH escapes.
	void set_text(const std::string &);
	const std::string &get_text() const { return text; }
	// Sets head+tail, with the end of head cut off and "..." put in its place
	// where the whole would not fit the width of the "text" part on one line.
	// Where not even "..."+tail fits, the text is as many dots as fit.
	void set_text_cut(const std::string &head, const std::string &tail = std::string());
	// Off by default: the text is one line, however wide.  On, it breaks at
	// spaces and line feeds (inside a word too long for a line) to fit the
	// width of the "text" part.
	void set_wrap(bool w) { wrap = w; }
	bool get_wrap() const { return wrap; }
	const char *get_class() const override { return "label"; }

	// The lines the text breaks into for a width in pixels, in the style's
	// font at its default size.
	std::vector<std::string> wrap_lines(unsigned width) const;

protected:
	void render_special(const Part &) const override;
};

} // namespace GLtk
} // namespace Kov

#endif

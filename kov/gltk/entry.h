// A one-line text field edited from key presses.
#ifndef KOV_GLTK_ENTRY_H_
#define KOV_GLTK_ENTRY_H_

#include <string>

#include "kov/gltk/widget.h"

namespace Kov {
namespace GLtk {

class Entry: public Widget
{
public:
	// Only the widget keywords: the program sets the text.
	class Loader: public Widget::Loader
	{
	public:
		explicit Loader(Entry &e): Widget::Loader(e) { }
		Entry &get_object() const { return static_cast<Entry &>(widget); }
	};

private:
	std::string text;
	// A byte offset, always on a character boundary.
	unsigned edit_pos;

public:
	explicit Entry(Resources &, const std::string & = std::string());

	void set_text(const std::string &);
	const std::string &get_text() const { return text; }
	unsigned get_edit_position() const { return edit_pos; }

	void key_press(unsigned, unsigned, unsigned short) override;
	const char *get_class() const override { return "entry"; }

protected:
	void render_special(const Part &) const override;
};

} // namespace GLtk
} // namespace Kov

#endif

// A line of text.
#ifndef KOV_GLTK_LABEL_H_
#define KOV_GLTK_LABEL_H_

#include <string>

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
	};

private:
	std::string text;

public:
	explicit Label(Resources &, const std::string & = std::string());

	void set_text(const std::string &t) { text = t; }
	const std::string &get_text() const { return text; }
	const char *get_class() const override { return "label"; }

protected:
	void render_special(const Part &) const override;
};

} // namespace GLtk
} // namespace Kov

#endif

#include "kov/gltk/label.h"

#include "kov/gltk/part.h"

namespace Kov {
namespace GLtk {

Label::Label(Resources &r, const std::string &t):
	Widget(r),
	text(t)
{
	update_style();
}

void Label::render_special(const Part &part) const
{
	if(part.get_name()=="text")
		render_text(part, text);
}


Label::Loader::Loader(Label &l):
	Widget::Loader(l)
{
	add("text", &Label::text);
}

} // namespace GLtk
} // namespace Kov

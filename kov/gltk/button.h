// A push button with a text; a left click that ends on it emits
// signal_clicked.
#ifndef KOV_GLTK_BUTTON_H_
#define KOV_GLTK_BUTTON_H_

#include <string>

#include <sigc++/signal.h>

#include "kov/gltk/widget.h"

namespace Kov {
namespace GLtk {

class Button: public Widget
{
public:
	class Loader: public Widget::Loader
	{
	public:
		explicit Loader(Button &);
		Button &get_object() const { return static_cast<Button &>(widget); }
	};

	sigc::signal<void> signal_clicked;

private:
	std::string text;
	bool pressed;

public:
	explicit Button(Resources &, const std::string & = std::string());

	void set_text(const std::string &t) { text = t; }
	const std::string &get_text() const { return text; }

	void button_press(int, int, unsigned) override;
	void button_release(int, int, unsigned) override;
	void pointer_leave() override;
	const char *get_class() const override { return "button"; }

protected:
	void render_special(const Part &) const override;
};

} // namespace GLtk
} // namespace Kov

#endif

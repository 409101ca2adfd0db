// A two-state button with a text; its value shows as the ACTIVE state and a
// left click flips it.
#ifndef KOV_GLTK_TOGGLE_H_
#define KOV_GLTK_TOGGLE_H_

#include <string>

#include <sigc++/signal.h>

#include "kov/gltk/widget.h"

namespace Kov {
namespace GLtk {

class Toggle: public Widget
{
public:
	class Loader: public Widget::Loader
	{
	public:
		explicit Loader(Toggle &);
		Toggle &get_object() const { return static_cast<Toggle &>(widget); }

		// Shows the loaded value, without a signal.
		void finish() override;
	};

	sigc::signal<void, bool> signal_toggled;

private:
	std::string text;
	bool pressed;
	bool value;

public:
	explicit Toggle(Resources &);

	void set_text(const std::string &t) { text = t; }
	const std::string &get_text() const { return text; }
	// Emits nothing.
	void set_value(bool);
	bool get_value() const { return value; }

	void button_press(int, int, unsigned) override;
	void button_release(int, int, unsigned) override;
	const char *get_class() const override { return "toggle"; }

protected:
	void render_special(const Part &) const override;
};

} // namespace GLtk
} // namespace Kov

#endif

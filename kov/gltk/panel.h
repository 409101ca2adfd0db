// The container widget: owns its children in paint order, draws them through
// its style's "children" part and routes pointer and key events to them.
#ifndef KOV_GLTK_PANEL_H_
#define KOV_GLTK_PANEL_H_

#include <list>
#include <map>
#include <string>

#include "kov/gltk/widget.h"

namespace Kov {
namespace GLtk {

// Names of a layout's widgets; the map does not own them.
typedef std::map<std::string, Widget *> WidgetMap;

class Panel : public Widget
{
public:
	class Loader : public Widget::Loader
	{
	private:
		Panel &panel;
		WidgetMap &widgets;

	public:
		Loader(Panel &, WidgetMap &);
		Panel &get_object() const { return panel; }

	private:
		template <typename W, typename L = typename W::Loader> void child(const std::string &);
		void panel_child(const std::string &);
		void add_child(const std::string &, Widget *);
	};

private:
	std::list<Widget *> children;
	Widget *pointer_focus;
	// 0 none; 1 to 3 the button pressed on pointer_focus; 255 taken by grab_pointer.
	unsigned pointer_grab;
	Widget *input_focus;

public:
	explicit Panel(Resources &);
	~Panel() override;

	// The panel owns w from then on.
	void add(Widget &);
	// w is the caller's again.
	void remove(Widget &);
	void raise(Widget &);
	const std::list<Widget *> &get_children() const { return children; }
	Widget *get_child_at(int, int) const;

	void set_pointer_focus(Widget *, unsigned grab);
	Widget *get_pointer_focus() const { return pointer_focus; }
	unsigned get_pointer_grab() const { return pointer_grab; }
	void grab_pointer(Widget &);
	void ungrab_pointer(Widget &);
	void set_input_focus(Widget *);
	Widget *get_input_focus() const { return input_focus; }

	// Called by a child that has just become hidden.
	void child_hidden(Widget &);

	void button_press(int, int, unsigned) override;
	void button_release(int, int, unsigned) override;
	void pointer_motion(int, int) override;
	void pointer_leave() override;
	void key_press(unsigned, unsigned, unsigned short) override;
	void key_release(unsigned, unsigned) override;
	void focus_out() override;
	const char *get_class() const override { return "panel"; }

protected:
	void render_special(const Part &) const override;
};

} // namespace GLtk
} // namespace Kov

#endif

// The base of every element of the toolkit: a rectangle in its parent's
// coordinates, a style and state bits, visibility, and the input operations
// through which a parent panel delivers pointer and key events.
#ifndef KOV_GLTK_WIDGET_H_
#define KOV_GLTK_WIDGET_H_

#include <string>

#include "kov/datafile/loader.h"
#include "kov/gltk/geometry.h"
#include "kov/gltk/state.h"

namespace Kov {
namespace GLtk {

class Panel;
class Part;
class Resources;
class Style;

class Widget
{
public:
	class Loader : public DataFile::Loader
	{
	protected:
		Widget &widget;

	public:
		explicit Loader(Widget &);
		Widget &get_object() const { return widget; }

	private:
		void position(int, int);
		void size(unsigned, unsigned);
		void style(const std::string &);
	};

protected:
	Resources &resources;
	Geometry geom;
	std::string style_name;
	const Style *style;
	State state;
	bool visible;
	Panel *parent;

	explicit Widget(Resources &);

public:
	Widget(const Widget &) = delete;
	Widget &operator=(const Widget &) = delete;
	virtual ~Widget();

	void set_position(int, int);
	void set_size(unsigned, unsigned);
	void set_geometry(const Geometry &);
	const Geometry &get_geometry() const { return geom; }

	// The style is looked up at once, under the class name, "-" and the name.
	void set_style(const std::string &);
	const std::string &get_style_name() const { return style_name; }
	const Style *get_style() const { return style; }

	State get_state() const { return state; }
	void set_visible(bool);
	bool is_visible() const { return visible; }

	// For Panel only.
	void set_parent(Panel *);
	Panel *get_parent() const { return parent; }
	Resources &get_resources() const { return resources; }

	// Hidden widgets are the caller's to skip.
	void render() const;

protected:
	void update_style();
	void set_state(State s) { state = s; }
	void set_state_bit(State, bool);
	void render_part(const Part &) const;
	void render_text(const Part &, const std::string &) const;
	// The text with its baseline starting at (x, y), scaled by the font's
	// size, in the style's font colour.
	void render_text_at(int x, int y, const std::string &) const;

	virtual void render_special(const Part &) const { }

public:
	// Points are relative to the widget's lower left corner, y up.
	virtual void button_press(int, int, unsigned) { }
	virtual void button_release(int, int, unsigned) { }
	virtual void pointer_motion(int, int) { }
	virtual void pointer_enter();
	virtual void pointer_leave();
	virtual void key_press(unsigned, unsigned, unsigned short) { }
	virtual void key_release(unsigned, unsigned) { }
	virtual void focus_in();
	virtual void focus_out();
	virtual const char *get_class() const { return "widget"; }

protected:
	virtual void on_geometry_change() { }
	virtual void on_style_change() { }
	virtual void on_reparent() { }
};

} // namespace GLtk
} // namespace Kov

#endif

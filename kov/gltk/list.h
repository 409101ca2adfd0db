// A column of text items of which one may be selected, scrolled by a vertical
// slider of its own when there are more items than rows.
#ifndef KOV_GLTK_LIST_H_
#define KOV_GLTK_LIST_H_

#include <memory>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "kov/gltk/widget.h"

namespace Kov {
namespace GLtk {

class VSlider;

class List: public Widget
{
public:
	class Loader: public Widget::Loader
	{
	public:
		explicit Loader(List &);
		List &get_object() const { return static_cast<List &>(widget); }

	private:
		void item(const std::string &);
	};

	sigc::signal<void, int, const std::string &> signal_item_selected;

private:
	std::vector<std::string> items;
	int selected;
	unsigned first;
	unsigned n_visible;
	const Part *items_part;
	std::unique_ptr<VSlider> slider;
	bool slider_pressed;

public:
	explicit List(Resources &);
	~List() override;

	void append(const std::string &);
	void insert(unsigned, const std::string &);
	void remove(unsigned);
	void clear();
	unsigned get_n_items() const { return items.size(); }
	const std::string &get_item(unsigned i) const { return items.at(i); }

	// A negative index clears the selection without a signal.
	void set_selected(int);
	const std::string &get_selected() const;
	int get_selected_index() const { return selected; }

	unsigned get_first() const { return first; }
	unsigned get_rows_visible() const { return n_visible; }
	unsigned get_row_height() const;
	const VSlider &get_slider() const { return *slider; }

	void button_press(int, int, unsigned) override;
	void button_release(int, int, unsigned) override;
	void pointer_motion(int, int) override;
	const char *get_class() const override { return "list"; }

protected:
	void render_special(const Part &) const override;
	void on_geometry_change() override;
	void on_style_change() override;

private:
	void check_view_range();
	void place_slider();
	void slider_value_changed(double);
	// The row rectangle's width inside a part's side margins.
	unsigned row_width(const Part &) const;
};

} // namespace GLtk
} // namespace Kov

#endif

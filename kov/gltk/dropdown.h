// One line showing the chosen item of a list of choices; a left press pops
// the whole list up below it, and a choice closes it again.
#ifndef KOV_GLTK_DROPDOWN_H_
#define KOV_GLTK_DROPDOWN_H_

#include <memory>
#include <string>

#include <sigc++/signal.h>

#include "kov/gltk/widget.h"

namespace Kov {
namespace GLtk {

class List;

class Dropdown: public Widget
{
public:
	class Loader: public Widget::Loader
	{
	public:
		explicit Loader(Dropdown &);
		Dropdown &get_object() const { return static_cast<Dropdown &>(widget); }

	private:
		void item(const std::string &);
	};

	sigc::signal<void, int, const std::string &> signal_item_selected;

private:
	std::unique_ptr<List> list;
	bool open;
	bool list_pressed;

public:
	explicit Dropdown(Resources &);
	~Dropdown() override;

	void append(const std::string &);
	void insert(unsigned, const std::string &);
	void remove(unsigned);
	void clear();
	void set_selected(int);
	const std::string &get_selected() const;
	int get_selected_index() const;
	bool is_open() const { return open; }
	const List &get_list() const { return *list; }

	void button_press(int, int, unsigned) override;
	void button_release(int, int, unsigned) override;
	void pointer_motion(int, int) override;
	void pointer_leave() override;
	const char *get_class() const override { return "dropdown"; }

protected:
	void render_special(const Part &) const override;
	void on_geometry_change() override;

private:
	void close();
	void list_item_selected(int, const std::string &);
};

} // namespace GLtk
} // namespace Kov

#endif

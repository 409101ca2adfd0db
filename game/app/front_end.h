// The menus: the layout "frontend" with a stack of its panels, of which only
// the top one shows.  What each widget does comes from the layout's bindings,
// which the connector turns into connections to this state once, when it is
// built.
#ifndef GAME_APP_FRONT_END_H_
#define GAME_APP_FRONT_END_H_

#include <list>
#include <string>
#include <vector>

#include <sigc++/adaptors/bind.h>
#include <sigc++/reference_wrapper.h>
#include <sigc++/trackable.h>

#include "game/app/state.h"
#include "kov/gltk/connector.h"

namespace Kov {
namespace GLtk {
class Button;
class Dropdown;
class List;
class Panel;
class Root;
class Table;
class UserInterface;
class Widget;
} // namespace GLtk
namespace Input {
class Control;
}
} // namespace Kov

class Level;

class FrontEnd: public State, public sigc::trackable
{
public:
	class Connector: public Kov::GLtk::Connector
	{
	private:
		FrontEnd &front_end;

	public:
		explicit Connector(FrontEnd &);

		FrontEnd &get_object() const { return front_end; }

		void levels(Kov::GLtk::List &);
		void highscore_levels(Kov::GLtk::List &);
		void highscore_table(Kov::GLtk::Table &);
		void resolution(Kov::GLtk::Dropdown &);
		void setting(Kov::GLtk::Widget &, const std::string &);
		void control(Kov::GLtk::Button &, const std::string &);
		void show_panel(Kov::GLtk::Button &, const std::string &);
		void start_series(Kov::GLtk::Button &, const std::string &);
	};

	struct ControlButton
	{
		std::string name;
		Kov::Input::Control *control;
		Kov::GLtk::Button *button;
	};

	struct LevelEntry
	{
		const Level *level;
		std::string name;
		std::string title;
	};

private:
	Kov::GLtk::UserInterface *ui;
	Kov::GLtk::Root *root;
	std::list<Kov::GLtk::Panel *> panels;
	// Bound slots point at the records: neither container changes once the
	// state is built.
	std::list<ControlButton> control_buttons;
	std::vector<LevelEntry> levels;
	std::vector<std::string> series;
	const LevelEntry *selected_level;
	std::string highscore_board;
	Kov::GLtk::Table *highscore_table;
	// A failure to save the settings, waiting to be shown once the click
	// that caused it has done all its bindings (one of which may close a
	// panel).
	std::string pending_message;

public:
	explicit FrontEnd(Kalvoro &);

	void activate() override;
	void deactivate() override;
	void tick() override;
	void render() override;

	void show_panel(Kov::GLtk::Panel &);
	void close_panel();
	void start_editor();
	void quit();

	// Settings screen.
	void save_settings();
	void set_fullscreen(bool);
	void set_vertex_buffers(bool);
	void set_music_enabled(bool);
	void set_music_volume(double);
	void resolution_selected(int, const std::string &);
	void capture_control(ControlButton &);
	void control_captured(ControlButton &);

	// Level lists and high scores.
	void start_selected_level();
	void start_series(const std::string &);
	void level_selected(int, const std::string &);
	void highscore_level_selected(int, const std::string &);
	void update_highscore_table();

	const std::list<Kov::GLtk::Panel *> &get_panels() const { return panels; }
	const std::vector<LevelEntry> &get_levels() const { return levels; }
	const std::vector<std::string> &get_series() const { return series; }
	const std::string &get_highscore_board() const { return highscore_board; }

private:
	void build_level_lists();
};

#endif

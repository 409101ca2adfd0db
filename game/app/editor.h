// The level editor: a top view of the level with a grid and a see-through
// cursor brick that follows the pointer, the side panel of the "editor"
// layout, and the panels that save, load and resize levels.
#ifndef GAME_APP_EDITOR_H_
#define GAME_APP_EDITOR_H_

#include <memory>
#include <string>
#include <vector>

#include <sigc++/trackable.h>

#include "game/app/state.h"
#include "game/world/brick_overlap.h"
#include "game/world/camera.h"
#include "game/world/level.h"
#include "kov/fs/path.h"
#include "kov/gl/fixed_light.h"

namespace Kov {
namespace GLtk {
class Dropdown;
class Entry;
class Label;
class List;
class Panel;
class Root;
class UserInterface;
} // namespace GLtk
} // namespace Kov

class BrickType;

class Editor: public State, public sigc::trackable
{
public:
	enum Mode
	{
		EDITING,
		SAVING,
		LOADING,
		NEW_LEVEL,
		LEVEL_PROPERTIES,
		INACTIVE
	};

private:
	Kov::FS::Path levels_dir;
	Kov::GLtk::UserInterface &ui;
	Kov::GLtk::Root *ui_root;
	Kov::GLtk::Dropdown *drp_brick_colors;
	// Why the last placement or layer change was refused, in the side panel.
	Kov::GLtk::Label *lbl_editor_message;
	Kov::GLtk::Panel *pnl_filesel;
	Kov::GLtk::Label *lbl_filesel_title;
	// Why the last save or load failed, beside the file name.
	Kov::GLtk::Label *lbl_filesel_message;
	Kov::GLtk::List *lst_files;
	Kov::GLtk::Entry *ent_filename;
	Kov::GLtk::Panel *pnl_properties;
	Kov::GLtk::Label *lbl_properties_title;
	Kov::GLtk::Entry *ent_width;
	Kov::GLtk::Entry *ent_height;
	Kov::GLtk::Entry *ent_title;
	std::unique_ptr<Level> level;
	/* The boxes of the level's bricks as a level file will give them back,
	kept beside the level so that a placement is judged by the loader's
	rule without going over every brick. */
	BrickOverlap overlap;
	const BrickType *brick_type;
	std::string brick_color;
	float cursor_x;
	float cursor_y;
	/* Whether the cursor is where the last pointer motion put it in the view
	as it now stands.  The view stops following the pointer while a panel
	is open or a game runs over the editor, and an OK may change the level
	and with it the view; until the pointer moves again a press places
	nothing and no cursor brick is drawn, so a double click on an OK leaves
	no brick behind. */
	bool cursor_known;
	float layer;
	float angle;
	Camera camera;
	/* The editor's mode, what each panel's OK does and whether the level
	view takes input all follow from these: the panels open, each as the
	mode it was last opened in, the last opened at the end; and whether the
	editor is on top, not under a game. */
	std::vector<Mode> open_panels;
	bool active;
	Kov::GL::FixedLight light;

public:
	explicit Editor(Kalvoro &);
	~Editor() override;

	void activate() override;
	void deactivate() override;
	void tick() override;
	void render() override;

	// INACTIVE under a game, else the mode of the panel opened last, or
	// EDITING when none is open.
	Mode get_mode() const;
	const Level &get_level() const { return *level; }
	Level &get_level() { return *level; }
	const BrickType *get_brick_type() const { return brick_type; }
	const std::string &get_brick_color() const { return brick_color; }
	float get_cursor_x() const { return cursor_x; }
	float get_cursor_y() const { return cursor_y; }
	float get_layer() const { return layer; }
	float get_angle() const { return angle; }
	const Kov::FS::Path &get_levels_dir() const { return levels_dir; }
	const Camera &get_camera() const { return camera; }

	// A level point to the cursor's grid of half units, halves away from zero.
	static float snap(float);
	// One step of the cursor brick's turn: +1 or -1 eighth of a half turn,
	// kept within -pi to pi.
	static float turn(float angle, int steps);

	void brick_type_selected(int, const std::string &);
	void brick_color_selected(int, const std::string &);
	void exit_clicked();
	void play_clicked();

	void save_clicked();
	void load_clicked();
	void new_clicked();
	void properties_clicked();
	void file_selected(int, const std::string &);
	void file_ok();
	void file_cancel();
	void properties_ok();
	void properties_cancel();

private:
	void button_press(int, int, unsigned, unsigned);
	void pointer_motion(int, int);
	void key_press(unsigned, unsigned, unsigned);

	void place_brick();
	void remove_brick_at(int, int);
	void render_cursor_brick() const;
	// The refusal's reason in the side panel; an empty text clears it.
	void say(const std::string &);
	BrickOverlap::Box brick_box(const Level::BrickDef &);
	void rebuild_overlap();
	Kov::GLtk::Panel &panel_of(Mode) const;
	// What the panel was opened for; EDITING while it is closed.
	Mode opened_for(const Kov::GLtk::Panel &) const;
	// The level's width, height and title in the properties panel's fields.
	void show_properties();
	void open_panel(Mode);
	void close_panel(Kov::GLtk::Panel &);
	void fill_file_list();
	// The failure, if any, as the file panel's message.
	bool refuse_file_name(const std::string &);
	void save_level(const Kov::FS::Path &);
	void load_level(const Kov::FS::Path &);
	void set_level(std::unique_ptr<Level>);
};

#endif

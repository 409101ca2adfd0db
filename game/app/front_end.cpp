/*
 * Menu state over the "frontend" layout. The constructor fetches the layout, seeds the panel stack
 * with the main menu, builds the level lists, then lets a short-lived Connector bind the layout's
 * names to this state's methods. show_panel and close_panel push and pop that stack, and tick
 * turns a waiting save error into the error panel.
 */
#include "game/app/front_end.h"

#include <GL/gl.h>

#include "game/app/editor.h"
#include "game/app/kalvoro.h"
#include "kov/gl/matrix.h"
#include "kov/gltk/button.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/root.h"
#include "kov/gltk/table.h"
#include "kov/gltk/user_interface.h"

using namespace Kov;

FrontEnd::FrontEnd(Kalvoro &a):
	State(a),
	ui(nullptr),
	root(nullptr),
	selected_level(nullptr),
	highscore_table(nullptr)
{
	const Resources &resources = app.get_resources();
	ui = resources.get<GLtk::UserInterface>("frontend");
	root = &ui->get_root();
	panels.push_back(&ui->get_widget<GLtk::Panel>("pnl_mainmenu"));

	build_level_lists();

	{
		Connector connector(*this);
		connector.connect(ui->get_logic());
	}

	// Keeps the high score table current; as a sigc::trackable, this state drops the connection
	// when it is destroyed.
	app.get_high_scores().signal_changed.connect(sigc::mem_fun(*this, &FrontEnd::update_highscore_table));
}

void FrontEnd::activate()
{
	root->set_visible(true);
}

void FrontEnd::deactivate()
{
	root->set_visible(false);
}

void FrontEnd::tick()
{
	// Most frames have nothing waiting; a message is shown once, then cleared, with its panel
	// pushed on the stack.
	if(pending_message.empty())
		return;

	ui->get_widget<GLtk::Label>("lbl_save_error").set_text(pending_message);
	pending_message.clear();
	show_panel(ui->get_widget<GLtk::Panel>("pnl_save_error"));
}

void FrontEnd::render()
{
	GL::matrix_mode(GL_PROJECTION);
	GL::load_identity();
	// Pixel coordinates with the origin at bottom left, sized to the root widget.
	GL::ortho_bottomleft(root->get_geometry().w, root->get_geometry().h);
	GL::matrix_mode(GL_MODELVIEW);
	GL::load_identity();
	root->render();
}

void FrontEnd::show_panel(GLtk::Panel &panel)
{
	if(!panels.empty())
		panels.back()->set_visible(false);
	// The same panel pushed twice takes two entries, and each close pops one.
	panels.push_back(&panel);
	panel.set_visible(true);
}

void FrontEnd::close_panel()
{
	// An empty stack is left alone; closing the main menu leaves nothing visible.
	if(panels.empty())
		return;

	panels.back()->set_visible(false);
	panels.pop_back();
	if(!panels.empty())
		panels.back()->set_visible(true);
}

void FrontEnd::start_editor()
{
	app.push_state(new Editor(app));
}

void FrontEnd::quit()
{
	done = true;
}


FrontEnd::Connector::Connector(FrontEnd &f):
	front_end(f)
{
	// ConnSignal names connect a button's click to a FrontEnd method; ConnFunc0 names hand the
	// widget to a Connector method, and ConnFunc1 names also hand it the binding's text.
	typedef sigc::signal<void> Clicked;
	add("close_panel", new GLtk::ConnSignal<Connector, GLtk::Button, Clicked, void (FrontEnd::*)()>(
		&GLtk::Button::signal_clicked, &FrontEnd::close_panel));
	add("control", new GLtk::ConnFunc1<Connector, GLtk::Button>(&Connector::control));
	add("editor", new GLtk::ConnSignal<Connector, GLtk::Button, Clicked, void (FrontEnd::*)()>(
		&GLtk::Button::signal_clicked, &FrontEnd::start_editor));
	add("highscore_levels", new GLtk::ConnFunc0<Connector, GLtk::List>(&Connector::highscore_levels));
	add("highscore_table", new GLtk::ConnFunc0<Connector, GLtk::Table>(&Connector::highscore_table));
	add("levels", new GLtk::ConnFunc0<Connector, GLtk::List>(&Connector::levels));
	add("quit", new GLtk::ConnSignal<Connector, GLtk::Button, Clicked, void (FrontEnd::*)()>(
		&GLtk::Button::signal_clicked, &FrontEnd::quit));
	add("resolution", new GLtk::ConnFunc0<Connector, GLtk::Dropdown>(&Connector::resolution));
	add("save_settings", new GLtk::ConnSignal<Connector, GLtk::Button, Clicked, void (FrontEnd::*)()>(
		&GLtk::Button::signal_clicked, &FrontEnd::save_settings));
	add("setting", new GLtk::ConnFunc1<Connector, GLtk::Widget>(&Connector::setting));
	add("show_panel", new GLtk::ConnFunc1<Connector, GLtk::Button>(&Connector::show_panel));
	add("start_selected_level", new GLtk::ConnSignal<Connector, GLtk::Button, Clicked, void (FrontEnd::*)()>(
		&GLtk::Button::signal_clicked, &FrontEnd::start_selected_level));
	add("start_series", new GLtk::ConnFunc1<Connector, GLtk::Button>(&Connector::start_series));
}

void FrontEnd::Connector::show_panel(GLtk::Button &button, const std::string &name)
{
	GLtk::Panel &panel = front_end.ui->get_widget<GLtk::Panel>(name);
	// The panel is found once, when the binding is made, and bound by reference, so every click
	// pushes that same widget.
	button.signal_clicked.connect(sigc::bind(sigc::mem_fun(front_end, &FrontEnd::show_panel), sigc::ref(panel)));
}

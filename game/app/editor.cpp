/*
 * A level editor state in which the pointer moves a half-unit-snapped cursor over the level plane.
 * Button 1 places the brick type and colour chosen in the dropdowns, button 3 removes the brick
 * under the pointer, and the arrow keys turn the cursor brick or change its layer. Every edit goes
 * into the Level while overlap mirrors the boxes of its bricks with the Loader's own limits, so a
 * placement a level file would refuse is refused here. Window input acts only in EDITING mode,
 * which depends on the active flag and open_panels. render draws the level, a one-unit grid, the
 * half-transparent cursor brick and then the shared layout.
 */
#include "game/app/editor.h"

#include <cmath>
#include <vector>

#include <GL/gl.h>

#include "game/app/game.h"
#include "game/app/kalvoro.h"
#include "game/world/brick_type.h"
#include "game/world/random.h"
#include "kov/fs/dir.h"
#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"
#include "kov/gl/immediate.h"
#include "kov/gl/material.h"
#include "kov/gl/matrix.h"
#include "kov/gl/select.h"
#include "kov/gl/texture.h"
#include "kov/gl/user_clip_plane.h"
#include "kov/gltk/button.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/entry.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/user_interface.h"
#include "kov/input/keys.h"
#include "kov/window/app_window.h"

using namespace Kov;

namespace {

const float pi = 3.1415927f;
const float two_pi = 6.2831855f;
const double eighth_turn = 0.39269908169872414;

const unsigned key_left = 160;
const unsigned key_right = 161;
const unsigned key_up = 162;
const unsigned key_down = 163;

// The brick types in the collection's name order: the dropdown's items.
std::list<BrickType *> brick_types(const Resources &res)
{
	// brick_type_selected turns a dropdown index into a position in this list, so it must come in
	// the same order as get_names, which filled the dropdown.
	return res.get_list<BrickType>();
}

// A missing colour gives null rather than an exception, so render_cursor_brick falls back to
// white.
const BrickColor *find_color(const BrickType &type, const std::string &name)
{
	try
	{
		return &type.get_color(name);
	}
	catch(const KeyError &)
	{
		// A loaded level names its colours freely; they are checked only
		// when it is played.
		return nullptr;
	}
}

} // namespace

Editor::Editor(Kalvoro &a):
	State(a),
	levels_dir(FS::get_user_data_dir("kalvoro")/"levels"),
	ui(*a.get_resources().get<GLtk::UserInterface>("editor")),
	ui_root(&ui.get_root()),
	level(new Level),
	overlap(Level::Loader::max_overlap, Level::Loader::max_overlap_pairs),
	brick_type(nullptr),
	cursor_x(0),
	cursor_y(0),
	cursor_known(false),
	layer(0),
	angle(0),
	camera(level->get_width(), level->get_height(), eighth_turn, a.get_aspect()),
	active(true)
{
	AppWindow &window = app.get_window();
	// These window signals fire whatever the state, so each handler checks get_mode first.
	window.signal_key_press.connect(sigc::mem_fun(this, &Editor::key_press));
	window.signal_button_press.connect(sigc::mem_fun(this, &Editor::button_press));
	window.signal_pointer_motion.connect(sigc::mem_fun(this, &Editor::pointer_motion));

	GLtk::Dropdown &drp_types = ui.get_widget<GLtk::Dropdown>("drp_brick_types");
	drp_types.clear();
	for(const std::string &n: app.get_resources().get_names<BrickType>())
		drp_types.append(n);
	drp_types.signal_item_selected.connect(sigc::mem_fun(this, &Editor::brick_type_selected));

	drp_brick_colors = &ui.get_widget<GLtk::Dropdown>("drp_brick_colors");
	drp_brick_colors->clear();
	drp_brick_colors->signal_item_selected.connect(sigc::mem_fun(this, &Editor::brick_color_selected));

	struct ButtonSlot
	{
		const char *name;
		void (Editor::*slot)();
	};
	// Pairs each side-panel button's widget name with its slot; the loop below connects them all
	// in one go.
	const ButtonSlot side[] = {
		{ "btn_exit", &Editor::exit_clicked },
		{ "btn_play", &Editor::play_clicked },
		{ "btn_save", &Editor::save_clicked },
		{ "btn_load", &Editor::load_clicked },
		{ "btn_new", &Editor::new_clicked },
		{ "btn_properties", &Editor::properties_clicked },
	};
	for(const ButtonSlot &b: side)
		ui.get_widget<GLtk::Button>(b.name).signal_clicked.connect(sigc::mem_fun(this, b.slot));
	// The layout outlives an editor; a new one starts without the last one's
	// refusal.
	lbl_editor_message = &ui.get_widget<GLtk::Label>("lbl_editor_message");
	say(std::string());

	pnl_filesel = &ui.get_widget<GLtk::Panel>("pnl_filesel");
	lbl_filesel_title = &ui.get_widget<GLtk::Label>("lbl_filesel_title");
	lbl_filesel_message = &ui.get_widget<GLtk::Label>("lbl_filesel_message");
	lst_files = &ui.get_widget<GLtk::List>("lst_files");
	lst_files->signal_item_selected.connect(sigc::mem_fun(this, &Editor::file_selected));
	ent_filename = &ui.get_widget<GLtk::Entry>("ent_filename");
	ui.get_widget<GLtk::Button>("btn_filesel_ok").signal_clicked.connect(sigc::mem_fun(this, &Editor::file_ok));
	ui.get_widget<GLtk::Button>("btn_filesel_cancel").signal_clicked.connect(sigc::mem_fun(this, &Editor::file_cancel));

	pnl_properties = &ui.get_widget<GLtk::Panel>("pnl_properties");
	lbl_properties_title = &ui.get_widget<GLtk::Label>("lbl_properties_title");
	ent_width = &ui.get_widget<GLtk::Entry>("ent_width");
	ent_height = &ui.get_widget<GLtk::Entry>("ent_height");
	ent_title = &ui.get_widget<GLtk::Entry>("ent_title");
	ui.get_widget<GLtk::Button>("btn_properties_ok").signal_clicked.connect(sigc::mem_fun(this, &Editor::properties_ok));
	ui.get_widget<GLtk::Button>("btn_properties_cancel").signal_clicked.connect(sigc::mem_fun(this, &Editor::properties_cancel));
	// The layout outlives an editor: a panel the last one left open is not
	// this one's, which has opened none.
	pnl_filesel->set_visible(false);
	pnl_properties->set_visible(false);

	light.set_diffuse(0.8, 0.8, 0.8, 1);
	light.set_position(0, -0.3, 1, 0);
	camera.set_margins(0.15, 0);
}

Editor::~Editor() = default;

void Editor::activate()
{
	active = true;
	ui_root->set_visible(true);
}

void Editor::deactivate()
{
	active = false;
	// The pointer may move elsewhere meanwhile, so nothing can be placed after reactivation until
	// a pointer motion places the cursor again.
	cursor_known = false;
	ui_root->set_visible(false);
}

Editor::Mode Editor::get_mode() const
{
	if(!active)
		return INACTIVE;
	// The last panel opened decides the mode, and EDITING holds only while no panel is open.
	return open_panels.empty() ? EDITING : open_panels.back();
}

// Nothing in the editor moves between frames; all changes come from input signals.
void Editor::tick()
{
}

float Editor::snap(float v)
{
	// Rounds to the nearest half unit: 1.3 gives round(2.6)/2 = 1.5, and 0.2 gives 0.
	return std::round(v*2)/2;
}

float Editor::turn(float a, int steps)
{
	float t = a+steps*eighth_turn;
	// The loops keep the angle within [-pi, pi], so a turn that goes just past pi comes back just
	// past -pi.
	while(t<-pi)
		t += two_pi;
	while(t>pi)
		t -= two_pi;
	return t;
}

void Editor::brick_type_selected(int index, const std::string &)
{
	std::list<BrickType *> types = brick_types(app.get_resources());
	// A negative index (no selection) or one past the list leaves the previous type in place.
	if(index<0 || static_cast<unsigned>(index)>=types.size())
		return;
	auto i = types.begin();
	std::advance(i, index);
	brick_type = *i;

	drp_brick_colors->clear();
	std::list<std::string> names = brick_type->get_colors().get_names();
	// "random" is offered only when there are at least two colours to draw from, and it sits
	// first, ahead of the names.
	if(names.size()>=2)
		drp_brick_colors->append("random");
	bool matched = false;
	for(const std::string &n: names)
	{
		drp_brick_colors->append(n);
		// The colour chosen for the last type stays selected if the new type has one of that name.
		if(!matched && n==brick_color)
		{
			// The item just appended is the last one, so its index is the count less one.
			drp_brick_colors->set_selected(drp_brick_colors->get_list().get_n_items()-1);
			matched = true;
		}
	}
	// A type without colours leaves nothing to choose.
	if(!matched && !names.empty())
		drp_brick_colors->set_selected(0);
}

void Editor::brick_color_selected(int, const std::string &text)
{
	brick_color = text;
}

void Editor::exit_clicked()
{
	done = true;
}

void Editor::play_clicked()
{
	// A trial run of the level as it stands: no board, so no score is kept.
	app.push_state(Game::start(app, *level, std::string()));
}

void Editor::pointer_motion(int x, int y)
{
	if(get_mode()!=EDITING)
		return;
	float w = app.get_window_width();
	float h = app.get_window_height();
	// Maps window pixels to the range -1 to 1 with y flipped: x=0 gives -1, x=w gives 1, and y=0
	// gives 1 at the top.
	Vector3 p = camera.unproject((2*x-w)/w, (h-2*y)/h);
	cursor_x = snap(p.x);
	cursor_y = snap(p.y);
	cursor_known = true;
}

void Editor::button_press(int x, int y, unsigned button, unsigned)
{
	if(get_mode()!=EDITING)
		return;
	if(button==1)
		place_brick();
	else if(button==3)
		remove_brick_at(x, y);
}

void Editor::key_press(unsigned key, unsigned, unsigned)
{
	if(get_mode()!=EDITING)
		return;
	switch(Input::system_key_to_key(key))
	{
	case key_left: angle = turn(angle, 1); break;
	case key_right: angle = turn(angle, -1); break;
	case key_up:
		// Above it the World would lose the bricks in its first step.
		if(layer + 1 > Level::highest_layer())
		{
			say("Highest layer");
			return;
		}
		layer += 1;
		break;
	// The layer goes no lower than 0.
	case key_down: layer = (layer-1<0 ? 0 : layer-1); break;
	default: return;
	}
	// Clears a message only once a key has been handled; "Highest layer" returns before this line,
	// so that message stays.
	say(std::string());
}

void Editor::say(const std::string &text)
{
	lbl_editor_message->set_text(text);
}

BrickOverlap::Box Editor::brick_box(const Level::BrickDef &def)
{
	// Sends the def through read_back, the same path rebuild_overlap uses, so the box added on
	// placement matches the one removed later and the ones a rebuild gives.
	const Level::BrickDef b = Level::read_back({def}, app.get_resources()).front();
	return BrickOverlap::brick_box(*b.type, b.x, b.y, b.layer, b.angle);
}

void Editor::rebuild_overlap()
{
	// Starts from an empty overlap and adds every brick the level holds now.
	overlap = BrickOverlap(Level::Loader::max_overlap, Level::Loader::max_overlap_pairs);
	for(const Level::BrickDef &b : Level::read_back(level->get_bricks(), app.get_resources()))
		overlap.add(BrickOverlap::brick_box(*b.type, b.x, b.y, b.layer, b.angle));
}

void Editor::place_brick()
{
	if(!brick_type || !cursor_known)
		return;
	const std::array<float, 3> &size = brick_type->get_size();
	float w = level->get_width();
	float h = level->get_height();
	// The brick must lie inside the level's width and height, and the bottom two units stay clear.
	// For a level 20 wide and a brick 0.9 wide, x must lie between -9.55 and 9.55.
	if(cursor_x<(size[0]-w)/2 || cursor_x>(w-size[0])/2 || cursor_y<size[1]/2+2 || cursor_y>h-size[1]/2)
		return;

	Level::BrickDef def(*brick_type);
	def.color = brick_color;
	if(brick_color=="random")
	{
		std::list<std::string> names = brick_type->get_colors().get_names();
		auto i = names.begin();
		// The choice "random" is never stored in a def; a named colour is drawn here.
		std::advance(i, Random::draw()%names.size());
		def.color = *i;
	}
	def.x = cursor_x;
	def.y = cursor_y;
	def.layer = layer;
	def.angle = angle;
	def.bonus = nullptr;

	// What a level file may not hold would save and never load again.
	const char *refusal = Level::Loader::too_many_bricks;
	// At max_bricks the overlap is left alone; otherwise the box is added first and its result
	// decides the refusal.
	if(level->get_bricks().size() < Level::Loader::max_bricks)
		refusal = Level::Loader::overlap_refusal(overlap.add(brick_box(def)));
	if(refusal)
	{
		say(refusal);
		return;
	}
	level->add_brick(def);
	say(std::string());
}

void Editor::remove_brick_at(int x, int y)
{
	float w = app.get_window_width();
	float h = app.get_window_height();
	float aspect = app.get_aspect();
	// u and v are the pointer's position as the tangents of the viewing angle, and r is the
	// half-width of the picking window in the same units.
	double u = (x/w-0.5)/0.85-0.075;
	double v = (0.5-y/h)/0.85/aspect;
	double r = 2/h;

	camera.apply();
	std::vector<GL::PickHit> hits;
	GL::select_buffer(&hits);
	GL::render_mode(GL_SELECT);
	GL::init_names();

	GL::matrix_mode(GL_MODELVIEW);
	GL::push_matrix();
	// Under the identity modelview the planes are set in eye space. Each one keeps points whose
	// x/−z or y/−z lies within r of u or v, a narrow pyramid along the pointer's ray.
	GL::load_identity();
	GL::UserClipPlane(1, 0, u-r, 0).apply_to(0);
	GL::UserClipPlane(-1, 0, -u-r, 0).apply_to(1);
	GL::UserClipPlane(0, 1, v-r, 0).apply_to(2);
	GL::UserClipPlane(0, -1, -v-r, 0).apply_to(3);
	GL::pop_matrix();

	std::vector<const Level::BrickDef *> named;
	try
	{
		for(const Level::BrickDef &b: level->get_bricks())
		{
			// The name is the brick's index into named, which lets a hit be traced back to its
			// def.
			GL::push_name(named.size());
			named.push_back(&b);
			GL::push_matrix();
			// The same placement render_cursor_brick draws with, the centre raised half the
			// brick's height above its layer.
			GL::translate(b.x, b.y, b.layer+b.type->get_size()[2]/2);
			GL::rotate(b.angle*180/M_PI, 0, 0, 1);
			b.type->render(b.type->pass_or_default("shadow"));
			GL::pop_matrix();
			GL::pop_name();
		}
	}
	catch(...)
	{
		// Restores normal rendering and the four clip planes before rethrowing, so the next frame
		// is not drawn in select mode.
		GL::render_mode(GL_RENDER);
		for(unsigned i=0; i<4; ++i)
			GL::UserClipPlane::disable(i);
		throw;
	}
	GL::render_mode(GL_RENDER);
	for(unsigned i=0; i<4; ++i)
		GL::UserClipPlane::disable(i);

	const GL::PickHit *nearest = nullptr;
	for(const GL::PickHit &hit: hits)
		if(!hit.names.empty() && hit.names.back()<named.size() && (!nearest || hit.min_depth<nearest->min_depth))
			nearest = &hit;
	if(nearest)
	{
		const Level::BrickDef *def = named[nearest->names.back()];
		// def points into the level's brick list, so its box is taken before remove_brick drops
		// it.
		overlap.remove(brick_box(*def));
		level->remove_brick(def);
		say(std::string());
	}
}

void Editor::render_cursor_brick() const
{
	Color rgba = { 1, 1, 1, 1 };
	// "random", or a colour the type lacks, draws white, always at half the colour's alpha.
	if(brick_color!="random")
		if(const BrickColor *c = find_color(*brick_type, brick_color))
			rgba = c->get_color();
	float alpha = rgba[3]/2;
	GL::Material material;
	material.set_diffuse(rgba[0], rgba[1], rgba[2], alpha);
	material.set_ambient(rgba[0], rgba[1], rgba[2], alpha);
	material.apply();

	// The brick programs write an opaque colour whatever the material says,
	// so the half alpha is given to the blending itself where it can be.
	// Asking for the version fetches the entry points of OpenGL 1.2.
	GL::query_gl_version();
	bool constant = GL::glBlendColor!=nullptr;
	if(constant)
	{
		GL::glBlendColor(0, 0, 0, alpha);
		glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
	}
	brick_type->render(GL::PassTag());
	if(constant)
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Editor::render()
{
	camera.apply();
	glEnable(GL_LIGHTING);
	light.apply_to(0);
	// The "noshader" pass is used when the settings turn shaders off.
	level->render(GL::PassTag(app.get_settings().use_shaders ? "" : "noshader"));

	glDisable(GL_LIGHTING);
	GL::translate(0, 0, 0.01);
	float w = level->get_width();
	float h = level->get_height();
	{
		GL::Immediate grid(GL::COLOR4UB_VERTEX2);
		grid.begin(GL::LINES);
		grid.color(0, 1, 0, 1);
		// Vertical lines fall on whole units strictly inside the width: a width of 20 gives x = -9
		// to 9, and the edges are not drawn.
		for(float x=std::ceil(-w/2+0.001); x<w/2; x+=1)
		{
			grid.vertex(x, 0);
			grid.vertex(x, h);
		}
		for(float y=1; y<h; y+=1)
		{
			grid.vertex(-w/2, y);
			grid.vertex(w/2, y);
		}
		grid.end();
	}

	if(brick_type && cursor_known)
	{
		const std::array<float, 3> &size = brick_type->get_size();
		// Translations add up on top of the grid's lift, so the cursor's footprint quad sits 0.02
		// above the plane.
		GL::translate(cursor_x, cursor_y, 0.01);
		GL::rotate(angle*180/M_PI, 0, 0, 1);
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		{
			GL::Immediate quad(GL::COLOR4UB_VERTEX2);
			quad.begin(GL::QUADS);
			quad.color(0, 0, 0, 0.5);
			quad.vertex(-size[0]/2, -size[1]/2);
			quad.vertex(size[0]/2, -size[1]/2);
			quad.vertex(size[0]/2, size[1]/2);
			quad.vertex(-size[0]/2, size[1]/2);
			quad.end();
		}
		glEnable(GL_LIGHTING);
		// The -0.02 cancels the two 0.01 lifts, so the cursor brick's centre sits at layer plus
		// half its height, where a placed brick is drawn.
		GL::translate(0, 0, size[2]/2+layer-0.02);
		render_cursor_brick();
		glDisable(GL_LIGHTING);
	}

	GL::matrix_mode(GL_PROJECTION);
	GL::load_identity();
	// Switches to a projection measured in layout units, with the origin at the bottom left, for
	// the layout.
	GL::ortho_bottomleft(ui_root->get_geometry().w, ui_root->get_geometry().h);
	GL::matrix_mode(GL_MODELVIEW);
	GL::load_identity();
	ui_root->render();
	// Unbinds whatever texture the layout left bound before the next frame.
	GL::Texture::unbind();
}

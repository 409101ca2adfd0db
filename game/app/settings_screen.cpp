// The menus' settings screen: widgets that show and edit the settings in
// memory, the screen size, the control bindings, and the button that saves
// them to the settings file.
#include <set>
#include <utility>

#include "game/app/file_error.h"
#include "game/app/front_end.h"
#include "game/app/kalvoro.h"
#include "kov/core/exception.h"
#include "kov/gl/mesh.h"
#include "kov/gltk/button.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/slider.h"
#include "kov/gltk/toggle.h"
#include "kov/gltk/user_interface.h"
#include "kov/input/control.h"
#include "kov/input/hub.h"
#include "kov/strings/format.h"
#include "kov/strings/lexical_cast.h"
#include "kov/strings/regex.h"
#include "kov/window/app_window.h"
#include "kov/window/screen_display.h"

using namespace Kov;

namespace {

// Bound to the setting's holder pointer, so each toggle writes straight into its Settings member.
void store_toggle_value(bool value, bool *target)
{
	*target = value;
}

void store_dropdown_index(int index, const std::string &, unsigned *target)
{
	*target = index;
}

void store_slider_value(double value, unsigned *target)
{
	*target = static_cast<unsigned>(value);
}

// Packs the kind into bits 24 and up and the index into the low 24 bits. Example: kind 2 and index
// 5 give 0x2000005. The index must stay below 1<<24 to keep out of the kind's bits.
unsigned binding_code(const Input::ControlBinding &binding)
{
	return static_cast<unsigned>(binding.kind)<<24 | binding.index;
}

} // namespace

// Chooses the behaviour by the widget's dynamic type: toggles edit bool settings, and dropdowns
// and sliders edit unsigned ones. An unknown name makes get throw KeyError. Other widget types are
// left unconnected.
void FrontEnd::Connector::setting(GLtk::Widget &widget, const std::string &name)
{
	Settings &settings = front_end.app.get_settings();
	if(GLtk::Toggle *toggle = dynamic_cast<GLtk::Toggle *>(&widget))
	{
		bool *target = settings.get(name).value<bool *>();
		toggle->set_value(*target);
		// Connected before the handlers below; sigc runs slots in connection order, so the setting
		// is stored before its effect is applied.
		toggle->signal_toggled.connect(sigc::bind(sigc::ptr_fun(store_toggle_value), target));
		// These three settings also take effect on the window, the meshes or the music
		// immediately.
		if(name=="fullscreen")
			toggle->signal_toggled.connect(sigc::mem_fun(front_end, &FrontEnd::set_fullscreen));
		else if(name=="vertex_buffers")
			toggle->signal_toggled.connect(sigc::mem_fun(front_end, &FrontEnd::set_vertex_buffers));
		else if(name=="music_enabled")
			toggle->signal_toggled.connect(sigc::mem_fun(front_end, &FrontEnd::set_music_enabled));
	}
	else if(GLtk::Dropdown *dropdown = dynamic_cast<GLtk::Dropdown *>(&widget))
	{
		unsigned *target = settings.get(name).value<unsigned *>();
		// A hand-edited file may hold a value past the items; the dropdown
		// then shows no choice rather than stopping the game.
		if(*target<dropdown->get_list().get_n_items())
			dropdown->set_selected(*target);
		else
			dropdown->set_selected(-1);
		// The chosen row's index becomes the stored value.
		dropdown->signal_item_selected.connect(sigc::bind(sigc::ptr_fun(store_dropdown_index), target));
	}
	else if(GLtk::Slider *slider = dynamic_cast<GLtk::Slider *>(&widget))
	{
		unsigned *target = settings.get(name).value<unsigned *>();
		slider->set_value(*target);
		// A slider value is truncated toward zero when stored.
		slider->signal_value_changed.connect(sigc::bind(sigc::ptr_fun(store_slider_value), target));
		if(name=="music_volume")
			slider->signal_value_changed.connect(sigc::mem_fun(front_end, &FrontEnd::set_music_volume));
	}
}

void FrontEnd::Connector::resolution(GLtk::Dropdown &dropdown)
{
	const Settings &settings = front_end.app.get_settings();
	// The set drops modes that differ only in properties other than size, and it orders sizes by
	// width, then height. The dropdown rows follow that order.
	std::set<std::pair<unsigned, unsigned>> sizes;
	for(const DisplayMode &mode: front_end.app.get_display().get_modes())
		sizes.insert(std::make_pair(mode.width, mode.height));

	int index = 0;
	for(const auto &size: sizes)
	{
		dropdown.append((FormatString("%dx%d") % size.first % size.second).str());
		// When the current size is not among the display's modes, no row is selected.
		if(size.first==settings.width && size.second==settings.height)
			dropdown.set_selected(index);
		++index;
	}

	dropdown.signal_item_selected.connect(sigc::mem_fun(front_end, &FrontEnd::resolution_selected));
}

void FrontEnd::Connector::control(GLtk::Button &button, const std::string &name)
{
	Input::Control *control = front_end.app.get_controls().get_control(name);
	// The two slots below keep a reference to this record, not a copy.
	front_end.control_buttons.push_back(ControlButton{ name, control, &button });
	ControlButton &record = front_end.control_buttons.back();
	button.signal_clicked.connect(sigc::bind(sigc::mem_fun(front_end, &FrontEnd::capture_control), sigc::ref(record)));
	control->signal_capture_complete.connect(
		sigc::bind(sigc::mem_fun(front_end, &FrontEnd::control_captured), sigc::ref(record)));
	// The button shows the control's current binding as text.
	button.set_text(control->get_binding().describe());
}

void FrontEnd::save_settings()
{
	try
	{
		app.get_settings().save();
	}
	catch(const std::exception &e)
	{
		// The settings stay in memory; the player may free some space or
		// fix the folder and save again.
		pending_message = describe_file_error(app.get_settings().file, e.what());
	}
}

void FrontEnd::set_fullscreen(bool fullscreen)
{
	AppWindow &window = app.get_window();
	AppWindowOptions options = window.get_options();
	options.fullscreen = fullscreen;
	// The new window options are applied at once, not only on the next start.
	window.apply_options(options);
}

void FrontEnd::set_vertex_buffers(bool use)
{
	// Applies to every mesh already loaded.
	for(GL::Mesh *mesh: app.get_resources().get_list<GL::Mesh>())
		mesh->use_vertex_buffer(use);
}

void FrontEnd::set_music_enabled(bool enabled)
{
	if(enabled)
		app.get_music().play();
	else
		app.get_music().stop();
}

void FrontEnd::set_music_volume(double volume)
{
	app.get_music().set_volume(static_cast<unsigned>(volume));
}

void FrontEnd::resolution_selected(int, const std::string &text)
{
	// The row text was built as "%dx%d" in resolution, so both groups are present.
	RegMatch match = Regex("([0-9]+)x([0-9]+)").match(text);
	Settings &settings = app.get_settings();
	settings.width = lexical_cast<unsigned>(match.group(1).str);
	settings.height = lexical_cast<unsigned>(match.group(2).str);

	AppWindow &window = app.get_window();
	AppWindowOptions options = window.get_options();
	options.width = settings.width;
	options.height = settings.height;
	window.apply_options(options);
}

void FrontEnd::capture_control(ControlButton &record)
{
	// Starts capturing from the input hub. The control's signal_capture_complete, connected in
	// control, later calls control_captured.
	record.control->capture(app.get_input_hub());
	show_panel(ui->get_widget<GLtk::Panel>("pnl_capture_control"));
	ui->get_widget<GLtk::Label>("lbl_control_name").set_text(record.name);
}

void FrontEnd::control_captured(ControlButton &record)
{
	close_panel();
	const Input::ControlBinding &binding = record.control->get_binding();
	record.button->set_text(binding.describe());
	// This updates only the settings in memory; the file changes when save_settings runs.
	app.get_settings().controls[record.name] = binding_code(binding);
}

// The editor's file and properties panels.
#include <algorithm>

#include "game/app/editor.h"
#include "game/app/file_error.h"
#include "game/app/kalvoro.h"
#include "kov/codecs/utf8.h"
#include "kov/core/exception.h"
#include "kov/datafile/load_from_file.h"
#include "kov/fs/dir.h"
#include "kov/fs/stat.h"
#include "kov/gltk/entry.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/gltk/panel.h"
#include "kov/strings/lexical_cast.h"

using namespace Kov;

namespace {

// A size the level view can show and the level file can hold: the loader's
// own bounds.
bool read_size(const std::string &text, float &value)
{
	try
	{
		value = lexical_cast<float>(text);
	}
	catch(const LexicalError &)
	{
		return false;
	}
	return value >= Level::min_extent && value <= Level::max_extent;
}

} // namespace

GLtk::Panel &Editor::panel_of(Mode m) const
{
	return (m==SAVING || m==LOADING) ? *pnl_filesel : *pnl_properties;
}

Editor::Mode Editor::opened_for(const GLtk::Panel &panel) const
{
	for(Mode m: open_panels)
		if(&panel_of(m)==&panel)
			return m;
	return EDITING;
}

void Editor::open_panel(Mode m)
{
	GLtk::Panel &panel = panel_of(m);
	cursor_known = false;
	// Opened again, a panel takes the new purpose and counts as the last
	// opened; the other panel stays open.
	close_panel(panel);
	open_panels.push_back(m);
	panel.set_visible(true);
	// In front of the other, so that the panel on top is the one whose mode
	// the editor is in.
	if(GLtk::Panel *parent = panel.get_parent())
		parent->raise(panel);
}

void Editor::close_panel(GLtk::Panel &panel)
{
	open_panels.erase(std::remove_if(open_panels.begin(), open_panels.end(),
		[&](Mode o) { return &panel_of(o)==&panel; }), open_panels.end());
	panel.set_visible(false);
}

void Editor::save_clicked()
{
	fill_file_list();
	lbl_filesel_title->set_text("Save level");
	lbl_filesel_message->set_text(std::string());
	open_panel(SAVING);
}

void Editor::load_clicked()
{
	fill_file_list();
	lbl_filesel_title->set_text("Load level");
	lbl_filesel_message->set_text(std::string());
	open_panel(LOADING);
}

void Editor::new_clicked()
{
	lbl_properties_title->set_text("New level");
	ent_width->set_text("20");
	ent_height->set_text("15");
	ent_title->set_text(std::string());
	open_panel(NEW_LEVEL);
}

void Editor::properties_clicked()
{
	lbl_properties_title->set_text("Level properties");
	show_properties();
	open_panel(LEVEL_PROPERTIES);
}

void Editor::show_properties()
{
	ent_width->set_text(lexical_cast(level->get_width()));
	ent_height->set_text(lexical_cast(level->get_height()));
	ent_title->set_text(level->get_title());
}

void Editor::file_selected(int, const std::string &text)
{
	ent_filename->set_text(text);
}

void Editor::fill_file_list()
{
	lst_files->clear();
	std::list<std::string> names;
	if(FS::exists(levels_dir))
		names = FS::list_filtered(levels_dir, "\\.level$");
	std::vector<std::string> sorted(names.begin(), names.end());
	std::sort(sorted.begin(), sorted.end());
	// A name that is not UTF-8 is listed as it can be shown; chosen, it
	// names no file, and loading it says so.
	for(const std::string &n: sorted)
		lst_files->append(Codecs::Utf8::escape_invalid(n.substr(0, n.size()-6)));
}

bool Editor::refuse_file_name(const std::string &name)
{
	// Checked before the text becomes a path, which would read separators,
	// "." and ".." and a drive name as parts of a path.
	if(name.empty() || name=="." || name==".." || name.find_first_of("/\\:")!=std::string::npos)
	{
		lbl_filesel_message->set_text("A file name is one plain name");
		return true;
	}
	return false;
}

void Editor::file_ok()
{
	const Mode purpose = opened_for(*pnl_filesel);
	if(purpose==SAVING || purpose==LOADING)
	{
		const std::string &name = ent_filename->get_text();
		if(refuse_file_name(name))
			return;
		FS::Path path = levels_dir/(name+".level");
		try
		{
			if(purpose==SAVING)
				save_level(path);
			else
				load_level(path);
		}
		catch(const std::exception &e)
		{
			// The level in the editor stays; the panel says what went wrong
			// and stays open for another name.
			lbl_filesel_message->set_text(describe_file_error(path, e.what()));
			return;
		}
	}
	lbl_filesel_message->set_text(std::string());
	close_panel(*pnl_filesel);
}

void Editor::save_level(const FS::Path &path)
{
	if(!FS::exists(levels_dir))
		FS::mkpath(levels_dir, 0755);
	save_level_file(*level, path, app.get_resources());
}

void Editor::load_level(const FS::Path &path)
{
	std::unique_ptr<Level> loaded(new Level);
	DataFile::load_from_file(*loaded, path.str(), app.get_resources());
	set_level(std::move(loaded));
}

void Editor::set_level(std::unique_ptr<Level> l)
{
	camera.set_size(l->get_width(), l->get_height());
	level = std::move(l);
	rebuild_overlap();
	say(std::string());
	// An open "Level properties" panel changes the level now on screen, so
	// it shows that level's values; an open "New level" panel keeps what
	// the player typed.
	if(opened_for(*pnl_properties)==LEVEL_PROPERTIES)
		show_properties();
}

void Editor::file_cancel()
{
	close_panel(*pnl_filesel);
}

void Editor::properties_ok()
{
	float width;
	float height;
	if(!read_size(ent_width->get_text(), width) || !read_size(ent_height->get_text(), height))
		return;
	std::string title = ent_title->get_text();
	// A title the level file could not load back keeps the panel open, as
	// such a size does.
	if(!Level::title_fits(title))
		return;

	const Mode purpose = opened_for(*pnl_properties);
	try
	{
		if(purpose==NEW_LEVEL)
		{
			std::unique_ptr<Level> fresh(new Level);
			fresh->set_size(width, height);
			fresh->set_title(title);
			set_level(std::move(fresh));
		}
		else if(purpose==LEVEL_PROPERTIES)
		{
			// The camera refuses a size it cannot fit before the level
			// takes it.
			camera.set_size(width, height);
			level->set_size(width, height);
			level->set_title(title);
			rebuild_overlap();
			say(std::string());
		}
	}
	catch(const InvalidParameterValue &)
	{
		camera.set_size(level->get_width(), level->get_height());
		return;
	}
	close_panel(*pnl_properties);
}

void Editor::properties_cancel()
{
	close_panel(*pnl_properties);
}

// The menus' lists of levels and series, the buttons that start them, and
// the table of a chosen high-score board.
#include <algorithm>

#include "game/app/front_end.h"
#include "game/app/game.h"
#include "game/app/kalvoro.h"
#include "game/world/level.h"
#include "game/world/series.h"
#include "kov/core/date_time.h"
#include "kov/core/exception.h"
#include "kov/gltk/button.h"
#include "kov/gltk/list.h"
#include "kov/gltk/table.h"
#include "kov/strings/lexical_cast.h"

using namespace Kov;

// Fills levels from every Level resource, titled by its title or by its resource name when the
// title is empty, and keeps the series names in the collection's order. The connectors below only
// read these two vectors, so their lists are empty unless this runs first.
void FrontEnd::build_level_lists()
{
	const Resources &resources = app.get_resources();
	for(const std::string &name: resources.get_names<Level>())
	{
		const Level *level = resources.get<Level>(name);
		const std::string &title = level->get_title();
		levels.push_back(LevelEntry{ level, name, title.empty() ? name : title });
	}
	// Sorted by title, so a list row's index is the same as the index in levels; level_selected
	// and highscore_level_selected rely on that.
	std::sort(levels.begin(), levels.end(),
		[](const LevelEntry &a, const LevelEntry &b) { return a.title<b.title; });

	for(const std::string &name: resources.get_names<Series>())
		series.push_back(name);
}

void FrontEnd::Connector::levels(GLtk::List &list)
{
	for(const LevelEntry &entry: front_end.levels)
		list.append(entry.title);
	// The selected row's index is used directly as an index into levels, because the rows were
	// appended in that order.
	list.signal_item_selected.connect(sigc::mem_fun(front_end, &FrontEnd::level_selected));
}

void FrontEnd::Connector::highscore_levels(GLtk::List &list)
{
	// Cleared so that the rows line up exactly with the layout highscore_level_selected decodes.
	list.clear();
	// Row layout: row 0 is a heading, rows 1 to n are the n series, row n+1 is a heading, and the
	// levels follow.
	list.append("--- Series ---");
	for(const std::string &name: front_end.series)
		list.append(name);
	list.append("--- Levels ---");
	for(const LevelEntry &entry: front_end.levels)
		list.append(entry.title);
	list.signal_item_selected.connect(sigc::mem_fun(front_end, &FrontEnd::highscore_level_selected));
}

void FrontEnd::Connector::highscore_table(GLtk::Table &table)
{
	front_end.highscore_table = &table;
}

void FrontEnd::Connector::start_series(GLtk::Button &button, const std::string &name)
{
	// sigc::bind keeps its own copy of the name, so the string passed in need not outlive the
	// button.
	button.signal_clicked.connect(sigc::bind(sigc::mem_fun(front_end, &FrontEnd::start_series), name));
}

void FrontEnd::level_selected(int index, const std::string &)
{
	selected_level = &levels.at(index);
}

void FrontEnd::start_selected_level()
{
	// With no level chosen yet, the start button does nothing.
	if(!selected_level)
		return;
	// The "L" and "S" prefixes name the level's or the series' high-score board, the same keys
	// highscore_level_selected builds.
	app.push_state(Game::start(app, *selected_level->level, "L" + selected_level->name));
}

void FrontEnd::start_series(const std::string &name)
{
	const Series &series = *app.get_resources().get<Series>(name);
	app.push_state(Game::start(app, series, "S" + name));
}

void FrontEnd::highscore_level_selected(int index, const std::string &)
{
	int n_series = series.size();
	// Example with 2 series: rows 0 and 3 are headings and are ignored, rows 1 and 2 pick
	// series[0] and series[1], and row 4 picks levels.at(4-2-2), which is levels[0].
	if(index<=0 || index==n_series+1)
		return;

	if(index<=n_series)
		highscore_board = "S"+series[index-1];
	else
		highscore_board = "L"+levels.at(index-n_series-2).name;
	update_highscore_table();
}

void FrontEnd::update_highscore_table()
{
	// Scores entered before any table is bound have nowhere to show.
	if(!highscore_table)
		return;

	GLtk::Table &table = *highscore_table;
	// Every cell is blanked first, so a board shorter than the previous one leaves no stale rows,
	// and an unknown board leaves the table empty.
	for(unsigned r = 0; r<table.get_rows(); ++r)
		for(unsigned c = 0; c<table.get_columns(); ++c)
			table.set_cell_text(r, c, std::string());

	const ScoreBoard *board;
	try
	{
		// A board with no scores yet makes get_board throw KeyError; the table then stays blank.
		board = &app.get_high_scores().get_board(highscore_board);
	}
	catch(const KeyError &)
	{
		return;
	}

	unsigned row = 0;
	for(const ScoreBoard::Entry &entry: board->get_entries())
	{
		// Entries past the table's last row are not shown.
		if(row>=table.get_rows())
			break;
		table.set_cell_text(row, 0, lexical_cast(entry.score));
		// A levels count of zero is shown as "-".
		table.set_cell_text(row, 1, entry.levels ? lexical_cast(entry.levels) : std::string("-"));
		table.set_cell_text(row, 2, entry.name);
		table.set_cell_text(row, 3, Time::DateTime(entry.time).format("%Y-%m-%d"));
		++row;
	}
}

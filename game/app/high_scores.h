// Every score ever entered, in named boards (one per level or series), kept
// in the per-user file "score".  Each new entry merges what another running
// copy of the game wrote meanwhile before the file is rewritten.
#ifndef GAME_APP_HIGH_SCORES_H_
#define GAME_APP_HIGH_SCORES_H_

#include <map>
#include <set>
#include <string>

#include <sigc++/signal.h>

#include "kov/core/time_stamp.h"
#include "kov/datafile/loader.h"
#include "kov/fs/path.h"
#include "kov/io/base.h"

class ScoreBoard
{
public:
	struct Entry
	{
		unsigned score;
		// For a series the number of the level the game ended in, from 1;
		// 0 for a single level.  It takes no part in the order.
		unsigned levels;
		std::string name;
		Kov::Time::TimeStamp time;

		// Best first; of equal scores the earlier first.
		bool operator<(const Entry &) const;
	};

	class Loader: public Kov::DataFile::Loader
	{
	private:
		ScoreBoard &board;

	public:
		explicit Loader(ScoreBoard &);

	private:
		void entry(unsigned score, unsigned levels, const std::string &name, long long time);
	};

private:
	// Equal score and time are one entry.
	std::set<Entry> entries;

public:
	void add(unsigned score, unsigned levels, const std::string &name);
	void add(const Entry &);
	const std::set<Entry> &get_entries() const { return entries; }
};

class HighScores
{
public:
	class Loader: public Kov::DataFile::Loader
	{
	private:
		HighScores &scores;

	public:
		explicit Loader(HighScores &);

	private:
		void board(const std::string &name);
	};

	// After each new entry has been saved.
	sigc::signal<void> signal_changed;

private:
	Kov::FS::Path filename;
	std::map<std::string, ScoreBoard> boards;

public:
	HighScores();

	const Kov::FS::Path &get_filename() const { return filename; }
	// Adds the file's entries, when there is a file, to those held.
	void load();
	// Throws KeyError "Unknown board" for a board without entries.
	const ScoreBoard &get_board(const std::string &name) const;
	const std::map<std::string, ScoreBoard> &get_boards() const { return boards; }
	// Merges the file, enters the score, saves and tells the listeners.
	void add(const std::string &board, unsigned score, unsigned levels, const std::string &name);
	// Writes the whole file, replacing the old one only once the new one is
	// complete; the folder is made with its parents when missing.
	void save() const;
	void write(Kov::IO::Base &) const;
};

#endif

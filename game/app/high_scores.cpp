/*
 * Keeps the score boards in memory and carries them to and from the per-user file in the DataFile
 * statement format. HighScores::Loader turns each "board" statement into a ScoreBoard::Loader over
 * the board of that name, which adds one Entry per "entry" statement; write() produces the same
 * shape in reverse. A new score goes through load(), the insert, save() and then signal_changed,
 * in that order.
 */
#include "game/app/high_scores.h"

#include "kov/core/exception.h"
#include "kov/core/time.h"
#include "kov/datafile/load_from_file.h"
#include "kov/datafile/writer.h"
#include "kov/fs/dir.h"
#include "kov/fs/stat.h"
#include "kov/fs/utils.h"
#include "kov/io/replace_file.h"
#include "kov/strings/lexical_cast.h"

using namespace Kov;

bool ScoreBoard::Entry::operator<(const Entry &other) const
{
	if(score!=other.score)
		return score>other.score;
	// Ties are broken by the raw time, so two entries with equal score and time compare equal and
	// the set keeps just one; this is what lets load() re-read a file whose entries are already
	// held without doubling them.
	return time.raw()<other.time.raw();
}

void ScoreBoard::add(unsigned score, unsigned levels, const std::string &name)
{
	add(Entry{ score, levels, name, Time::now() });
}

void ScoreBoard::add(const Entry &entry)
{
	entries.insert(entry);
}


ScoreBoard::Loader::Loader(ScoreBoard &b):
	board(b)
{
	add("entry", &Loader::entry);
}

void ScoreBoard::Loader::entry(unsigned score, unsigned levels, const std::string &name, long long time)
{
	// The raw value is the one write() stored from e.time.raw(), so a saved time comes back
	// unchanged.
	board.add(Entry{ score, levels, name, Time::TimeStamp(time) });
}


HighScores::HighScores():
	filename(FS::get_user_data_dir("kalvoro")/"score")
{ }

void HighScores::load()
{
	if(FS::is_reg(filename))
		DataFile::load_from_file(*this, filename.native());
}

const ScoreBoard &HighScores::get_board(const std::string &name) const
{
	auto i = boards.find(name);
	if(i==boards.end())
		throw KeyError("Unknown board", name);
	return i->second;
}

void HighScores::add(const std::string &board, unsigned score, unsigned levels, const std::string &name)
{
	// Re-reading the file first picks up entries another running copy saved meanwhile; the save
	// below would otherwise overwrite them.
	load();
	boards[board].add(score, levels, name);
	save();
	signal_changed.emit();
}

void HighScores::save() const
{
	// 0755 applies to the folders made; an existing folder is left as it is.
	FS::mkpath(FS::dirname(filename), 0755);
	IO::replace_file(filename, [this](IO::Base &out) { write(out); });
}

void HighScores::write(IO::Base &out) const
{
	DataFile::Writer writer(out);
	for(const auto &b: boards)
	{
		DataFile::Statement st("board");
		st.args.push_back(DataFile::Value(DataFile::Value::STRING, b.first));
		for(const ScoreBoard::Entry &e: b.second.get_entries())
		{
			DataFile::Statement entry("entry");
			entry.args.push_back(DataFile::Value(DataFile::Value::INTEGER, lexical_cast(e.score)));
			entry.args.push_back(DataFile::Value(DataFile::Value::INTEGER, lexical_cast(e.levels)));
			entry.args.push_back(DataFile::Value(DataFile::Value::STRING, e.name));
			entry.args.push_back(DataFile::Value(DataFile::Value::INTEGER, lexical_cast(e.time.raw())));
			st.sub.push_back(entry);
		}
		writer.write(st);
	}
}


HighScores::Loader::Loader(HighScores &s):
	scores(s)
{
	add("board", &Loader::board);
}

void HighScores::Loader::board(const std::string &name)
{
	// operator[] makes the board when it is new; an existing board gets the file's entries merged
	// into it.
	ScoreBoard::Loader loader(scores.boards[name]);
	load_sub(loader);
}

/*
 * Reads the pack's data files into statement lists and indexes the top-level statements that name
 * one item, so tests can look items up by keyword and name and compare where each was declared.
 * pack_files fixes the file order, read_statements parses one file, and PackIndex walks both in
 * that order, keeping its own copy of every statement and pointing its items at those copies. The
 * free helpers then pull named sub-statements, numbers and colours out of a statement.
 */
#include "tests/pack/pack_files.h"

#include <algorithm>
#include <cstdlib>

#include "kov/datafile/parser.h"
#include "kov/fs/dir.h"
#include "kov/io/buffered.h"
#include "kov/io/file.h"

namespace KovTest {

std::string pack_dir()
{
	// The path is KOV_TEST_DATA_DIR joined with "/../../data".
	return std::string(KOV_TEST_DATA_DIR)+"/../../data";
}

std::string pack_data_dir()
{
	return pack_dir()+"/data";
}

std::list<Kov::DataFile::Statement> read_statements(const std::string &path)
{
	Kov::IO::File file(path, Kov::IO::READ);
	Kov::IO::Buffered buffered(file, 8192);
	Kov::DataFile::Parser parser(buffered, path);
	std::list<Kov::DataFile::Statement> result;
	// Statements the parser marks as not valid are dropped, so the list holds only usable
	// top-level statements.
	while(parser)
	{
		Kov::DataFile::Statement st = parser.parse();
		if(st.valid)
			result.push_back(st);
	}
	return result;
}

std::vector<std::string> pack_files()
{
	std::vector<std::string> files;
	// The top-level pack file always comes first; sorting the folder's names makes the rest
	// independent of directory listing order, which PackItem::order relies on.
	files.push_back(pack_dir()+"/kalvoro.data");
	std::list<std::string> names = Kov::FS::list_filtered(pack_data_dir(), "\\.data$");
	std::vector<std::string> sorted(names.begin(), names.end());
	std::sort(sorted.begin(), sorted.end());
	for(const std::string &n: sorted)
		files.push_back(pack_data_dir()+"/"+n);
	return files;
}

PackIndex::PackIndex()
{
	// Counts only indexed items, so the first item gets 0 and other statements take no number.
	unsigned order = 0;
	for(const std::string &f: pack_files())
		for(const Kov::DataFile::Statement &st: read_statements(f))
		{
			// A std::list keeps &statements.back() valid while later statements are appended, so
			// every PackItem pointer stays usable.
			statements.push_back(st);
			// Only statements with exactly one string argument become items. A second item with
			// the same keyword and name replaces the first in items, but names still gets the
			// keyword twice, so get_names shows the duplicate.
			if(st.args.size()==1 && st.args[0].type==Kov::DataFile::Value::STRING)
			{
				items[st.keyword][st.args[0].text] = PackItem{ &statements.back(), order++ };
				names[st.args[0].text].push_back(st.keyword);
			}
		}
}

const std::map<std::string, PackItem> &PackIndex::of(const std::string &keyword) const
{
	// Returning this empty map for an unknown keyword avoids inserting a new entry into items.
	static const std::map<std::string, PackItem> none;
	auto i = items.find(keyword);
	return i==items.end() ? none : i->second;
}

const PackItem *PackIndex::find(const std::string &keyword, const std::string &name) const
{
	const std::map<std::string, PackItem> &m = of(keyword);
	auto i = m.find(name);
	// The pointer points into the index and lives as long as the PackIndex.
	return i==m.end() ? nullptr : &i->second;
}

std::vector<std::string> sub_names(const Kov::DataFile::Statement &st, const std::string &keyword)
{
	std::vector<std::string> names;
	for(const Kov::DataFile::Statement &s: st.sub)
		if(s.keyword==keyword && !s.args.empty() && s.args[0].type==Kov::DataFile::Value::STRING)
			names.push_back(s.args[0].text);
	return names;
}

const Kov::DataFile::Statement *sub(const Kov::DataFile::Statement &st, const std::string &keyword)
{
	// Returns only the first matching sub-statement, or null when none matches.
	for(const Kov::DataFile::Statement &s: st.sub)
		if(s.keyword==keyword)
			return &s;
	return nullptr;
}

float arg_float(const Kov::DataFile::Statement &st, unsigned index)
{
	// at() throws when the index is past the arguments; text that does not start with a number
	// gives 0.
	return std::strtof(st.args.at(index).text.c_str(), nullptr);
}

std::set<std::string> colours_of(const PackIndex &pack, const Kov::DataFile::Statement &brick)
{
	std::set<std::string> colours;
	for(const std::string &c: sub_names(brick, "color"))
		colours.insert(c);
	// Scheme names not declared in the pack are skipped; the set merges the brick's own colours
	// with the scheme's and drops repeats.
	for(const std::string &s: sub_names(brick, "color_scheme"))
		if(const PackItem *scheme = pack.find("color_scheme", s))
			for(const std::string &c: sub_names(*scheme->statement, "color"))
				colours.insert(c);
	return colours;
}

} // namespace KovTest

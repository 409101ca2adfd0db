// The bundled data pack read as plain statements, in the order the game
// loads it, so that tests can check what its files declare and name.
#ifndef KOV_TESTS_PACK_PACK_FILES_H_
#define KOV_TESTS_PACK_PACK_FILES_H_

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kov/datafile/statement.h"

namespace KovTest {

// The game's working folder in the source tree (data/).
std::string pack_dir();
// Its data folder (data/data/), where the loose files live.
std::string pack_data_dir();

// Every top-level statement of a data file.
std::list<Kov::DataFile::Statement> read_statements(const std::string &path);

// The pack's files in load order: the pack file, then the data folder's
// ".data" files sorted by name.
std::vector<std::string> pack_files();

struct PackItem
{
	const Kov::DataFile::Statement *statement;
	// Position in load order, to tell whether a name was declared before use.
	unsigned order;
};

class PackIndex
{
private:
	std::list<Kov::DataFile::Statement> statements;
	// Item keyword -> item name -> statement.
	std::map<std::string, std::map<std::string, PackItem>> items;
	// Item name -> the keywords that declare it; the collection keeps one
	// item per name, whatever its type.
	std::map<std::string, std::vector<std::string>> names;

public:
	PackIndex();

	const std::map<std::string, PackItem> &of(const std::string &keyword) const;
	const PackItem *find(const std::string &keyword, const std::string &name) const;
	const std::map<std::string, std::vector<std::string>> &get_names() const { return names; }
};

// The string arguments of the sub-statements with the keyword, in order.
std::vector<std::string> sub_names(const Kov::DataFile::Statement &, const std::string &keyword);
const Kov::DataFile::Statement *sub(const Kov::DataFile::Statement &, const std::string &keyword);
float arg_float(const Kov::DataFile::Statement &, unsigned index);

// The colour names a brick type's statements give it, in name order.
std::set<std::string> colours_of(const PackIndex &, const Kov::DataFile::Statement &brick);

} // namespace KovTest

#endif

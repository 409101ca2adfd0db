// One statement of a data file: a keyword, its arguments, a block of
// sub-statements and where it came from.  Both syntaxes read into it and the
// writers write from it.
#ifndef KOV_DATAFILE_STATEMENT_H_
#define KOV_DATAFILE_STATEMENT_H_

#include <list>
#include <string>
#include <vector>

#include "kov/datafile/value.h"

namespace Kov {
namespace DataFile {

class Statement
{
public:
	std::string keyword;
	std::vector<Value> args;
	bool valid;
	std::string source;
	unsigned line;
	std::list<Statement> sub;

	Statement();
	explicit Statement(const std::string &);

	// The source name, and ":" and the line when the line is known.
	std::string get_location() const;
};

} // namespace DataFile
} // namespace Kov

#endif

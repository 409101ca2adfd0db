// The abstract syntax reader between which the parser switches: the text
// syntax and the binary syntax read from one shared Input.
#ifndef KOV_DATAFILE_PARSER_MODE_H_
#define KOV_DATAFILE_PARSER_MODE_H_

#include <string>

#include "kov/datafile/input.h"
#include "kov/datafile/statement.h"
#include "kov/datafile/tree_builder.h"

namespace Kov {
namespace DataFile {

class ParserMode
{
protected:
	Input &in;
	std::string src;
	TreeBuilder build;

	ParserMode(Input &i, const std::string &s): in(i), src(s), build(s) { }

public:
	virtual ~ParserMode() { }

	// The next top-level statement; one with valid false when nothing is left.
	virtual Statement parse() = 0;

	// Blocks may nest this deep; deeper ones are refused so that crafted
	// input cannot exhaust the stack.
	static const unsigned MAX_DEPTH = 1000;

private:
	ParserMode(const ParserMode &);
	ParserMode &operator=(const ParserMode &);
};

} // namespace DataFile
} // namespace Kov

#endif

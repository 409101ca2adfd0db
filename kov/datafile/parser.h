// Hands out the top-level statements of a data file one at a time, switching
// between the text and the binary syntax at "__bin" and "__text".
#ifndef KOV_DATAFILE_PARSER_H_
#define KOV_DATAFILE_PARSER_H_

#include <memory>
#include <string>

#include "kov/datafile/input.h"
#include "kov/datafile/parser_mode.h"
#include "kov/datafile/statement.h"
#include "kov/io/base.h"

namespace Kov {
namespace DataFile {

class Parser
{
private:
	Input in;
	std::string src;
	bool good;
	std::unique_ptr<ParserMode> mode;

public:
	// The stream stays the caller's and must outlive the parser.
	Parser(IO::Base &, const std::string &source);
	~Parser();

	// The next top-level statement; its valid flag is false when nothing was
	// left to read.
	Statement parse();

	// Usable until a parse has failed or the input has ended.
	explicit operator bool() const { return good && in.good(); }

private:
	Parser(const Parser &);
	Parser &operator=(const Parser &);
};

} // namespace DataFile
} // namespace Kov

#endif

// The error for malformed data-file input; its message already names the
// source and, in the text syntax, the line.
#ifndef KOV_DATAFILE_PARSE_ERROR_H_
#define KOV_DATAFILE_PARSE_ERROR_H_

#include <string>

#include "kov/core/exception.h"

namespace Kov {
namespace DataFile {

class ParseError: public Exception
{
private:
	std::string source;
	unsigned line;

public:
	ParseError(const std::string &m, const std::string &s, unsigned l): Exception(m), source(s), line(l) { }
	~ParseError() throw() override { }

	const std::string &get_source() const { return source; }
	unsigned get_line() const { return line; }
};

} // namespace DataFile
} // namespace Kov

#endif

// The reader of the binary syntax.  Keywords, short strings and enum values
// are numbered by definition statements, which the reader consumes itself.
#ifndef KOV_DATAFILE_BINARY_PARSER_H_
#define KOV_DATAFILE_BINARY_PARSER_H_

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "kov/datafile/parser_mode.h"

namespace Kov {
namespace DataFile {

class BinaryParser: public ParserMode
{
private:
	typedef std::map<unsigned, std::pair<std::string, std::string>> KeywordMap;
	typedef std::map<unsigned, std::string> StringMap;

	KeywordMap keywords;
	StringMap strings;
	bool first;
	// Bytes read in this section, and bytes copied out of the dictionaries;
	// the second may grow only so far beyond the first.
	std::uint64_t consumed;
	std::uint64_t expanded;

public:
	BinaryParser(Input &, const std::string &);

	Statement parse() override;

protected:
	Statement parse_statement();
	std::int64_t parse_int();
	float parse_float();
	bool parse_bool();
	std::string parse_string();
	std::string parse_enum();
	const std::string &get_string(unsigned);

private:
	Statement parse(unsigned depth);
	Statement parse_statement(unsigned depth);
	// False when the input ends before the varint is complete.
	bool read_varint(std::int64_t &);
	int read_byte();
	void expand(std::size_t);
	[[noreturn]] void error(const std::string &);
};

} // namespace DataFile
} // namespace Kov

#endif

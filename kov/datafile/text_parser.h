// The reader of the text syntax: a tokenizer driven by a numbered state
// machine (the numbers appear in error messages) and a recursive statement
// reader.
#ifndef KOV_DATAFILE_TEXT_PARSER_H_
#define KOV_DATAFILE_TEXT_PARSER_H_

#include <string>

#include "kov/datafile/parser_mode.h"

namespace Kov {
namespace DataFile {

class TextParser: public ParserMode
{
public:
	enum TokenKind
	{
		INTEGER = 0,
		REAL = 1,
		STRING = 2,
		IDENTIFIER = 3,
		SPECIAL = 4
	};

	// A special token with empty text stands for the end of input.
	struct Token
	{
		int kind;
		std::string text;

		Token(): kind(SPECIAL) { }
		Token(int k, const std::string &t): kind(k), text(t) { }

		bool is_special(char c) const { return kind==SPECIAL && text.size()==1 && text[0]==c; }
		bool is_end() const { return kind==SPECIAL && text.empty(); }
	};

	TextParser(Input &, const std::string &);

	Statement parse() override;

protected:
	// The first token, when given, is the statement's keyword.
	Statement parse_statement(const Token *);
	Token parse_token();
	[[noreturn]] void parse_error(int c, int state);
	// Source name and current line, the line always included.
	std::string get_location() const;

private:
	Statement parse_statement(const Token *, unsigned depth);
	[[noreturn]] void syntax_error(const Token &, const char *);
	[[noreturn]] void located_error(const std::string &);
};

} // namespace DataFile
} // namespace Kov

#endif

// The reader of the text syntax: a tokenizer driven by a numbered state
// machine (the numbers appear in error messages) and a recursive statement
// reader.
#ifndef KOV_DATAFILE_TEXT_PARSER_H_
#define KOV_DATAFILE_TEXT_PARSER_H_

#include <string>
#include <string_view>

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

	// A special token with empty text stands for the end of input.  The
	// text lies in the input's block or in the parser, and lasts until the
	// next token is read.
	struct Token
	{
		int kind;
		std::string_view text;

		Token(): kind(SPECIAL) { }
		Token(int k, std::string_view t): kind(k), text(t) { }

		bool is_special(char c) const { return kind==SPECIAL && text.size()==1 && text[0]==c; }
		bool is_end() const { return kind==SPECIAL && text.empty(); }
	};

	TextParser(Input &, const std::string &);

	Statement parse() override;

protected:
	Token parse_token();
	[[noreturn]] void parse_error(int c, int state);
	// Source name and current line, the line always included.
	std::string get_location() const;

private:
	class Scanner;

	// Token texts that did not lie whole in one block of the input, and
	// strings with escapes.
	std::string spill;
	std::string unescaped;

	// Reads the most common tokens at once where they lie whole in the
	// input's block; false, having passed over whitespace only, for
	// anything else.
	bool quick_token(Token &);
	// Reads any token a byte at a time.
	Token scan_token();
	// Reads a statement into the tree being built; the first token, when
	// given (a kind not below zero), is its keyword.  False when the input
	// ended before a keyword.
	bool parse_statement(unsigned depth, int kind, std::string_view text);
	[[noreturn]] void syntax_error(const Token &, const char *);
	[[noreturn]] void located_error(const std::string &);
};

} // namespace DataFile
} // namespace Kov

#endif

#include "kov/datafile/text_parser.h"

#include "kov/datafile/parse_error.h"
#include "kov/strings/format.h"
#include "kov/strings/utils.h"

namespace Kov {
namespace DataFile {

namespace {

// Byte classes of the "C" locale, and the bytes that end a number or a word.
enum
{
	SPACE = 1,
	DIGIT = 2,
	LETTER = 4,
	HEX = 8,
	DELIMITER = 16
};

struct CharClasses
{
	unsigned char bits[256];

	CharClasses()
	{
		for(unsigned i=0; i<256; ++i)
		{
			unsigned b = 0;
			if(i==' ' || (i>='\t' && i<='\r'))
				b |= SPACE|DELIMITER;
			if(i>='0' && i<='9')
				b |= DIGIT|HEX;
			if((i>='a' && i<='z') || (i>='A' && i<='Z'))
				b |= LETTER;
			if((i>='a' && i<='f') || (i>='A' && i<='F'))
				b |= HEX;
			if(i=='{' || i=='}' || i==';' || i=='/')
				b |= DELIMITER;
			bits[i] = b;
		}
	}
};

const CharClasses classes;

inline bool has_class(int c, unsigned cls)
{
	return static_cast<unsigned>(c)<256 && (classes.bits[c]&cls);
}

// The kind of token that a finished token in a state is.
int kind_of_state(int state)
{
	return state>=12 ? TextParser::IDENTIFIER : state>=10 ? TextParser::REAL : TextParser::INTEGER;
}

} // namespace

TextParser::TextParser(Input &i, const std::string &s):
	ParserMode(i, s)
{ }

Statement TextParser::parse()
{
	return parse_statement(nullptr, 0);
}

Statement TextParser::parse_statement(const Token *first)
{
	return parse_statement(first, 0);
}

Statement TextParser::parse_statement(const Token *first, unsigned depth)
{
	Statement result;
	bool in_block = false;
	bool after_block = false;

	// Punctuation is told by the token's kind, so that a quoted "{", "}" or
	// ";" stays a string argument, as the writer means it.
	while(in.good())
	{
		Token token;
		if(first)
		{
			token = *first;
			first = nullptr;
		}
		else
			token = parse_token();

		if(!result.valid)
		{
			if(token.is_end())
				return result;
			if(token.kind!=IDENTIFIER)
				syntax_error(token, "expected an identifier");
			result.keyword = token.text;
			result.valid = true;
			result.source = src;
			result.line = in.get_line();
		}
		else if(in_block)
		{
			if(token.is_special('}'))
			{
				in_block = false;
				after_block = true;
			}
			else
				result.sub.push_back(parse_statement(&token, depth+1));
		}
		else if(after_block)
		{
			if(token.is_special(';'))
				return result;
			syntax_error(token, "Expected a ';'");
		}
		else if(token.kind==SPECIAL)
		{
			if(token.is_special('{'))
			{
				if(depth>=MAX_DEPTH)
					located_error(": Blocks nested too deeply");
				in_block = true;
			}
			else if(token.is_special(';'))
				return result;
			else if(token.is_end())
				throw ParseError(src+": Unexcepted end of input", src, in.get_line());
			else
				located_error(": Syntax error");
		}
		else if(token.kind==IDENTIFIER)
		{
			if(token.text=="true")
				result.args.push_back(Value(Value::BOOLEAN, "1"));
			else if(token.text=="false")
				result.args.push_back(Value(Value::BOOLEAN, "0"));
			else
				result.args.push_back(Value(Value::ENUM, token.text));
		}
		else
			// Integer, real and string kinds share their numbers with the tags.
			result.args.push_back(Value(token.kind, token.text));
	}

	return result;
}

TextParser::Token TextParser::parse_token()
{
	// Whitespace and comments: 0 between tokens, 1 in a line comment, 2 in a
	// block comment, 3 at the '*' of a closing "*/", -1 at a token's first byte.
	int comment = 0;
	int c = -1;
	while(in.good() && comment!=-1)
	{
		c = in.get();
		if(c<0)
			break;
		int n = in.peek();
		if(c=='/' && n=='/')
			comment = 1;
		else if(c=='/' && n=='*')
			comment = 2;
		else if(c=='\n' && comment==1)
			comment = 0;
		else if(c=='*' && n=='/' && comment==2)
			comment = 3;
		else if(comment==3)
			comment = 0;
		else if(comment==0 && !has_class(c, SPACE))
			comment = -1;
	}

	if(comment>0)
		throw ParseError(src+": Unfinished comment at end of input", src, in.get_line());
	if(comment==0)
		return Token();

	std::string buf;
	int state = 0;
	bool escape = false;
	while(1)
	{
		if(state)
		{
			if(!in.good())
				return Token();
			c = in.get();
			// A stream that ends without saying so still ends the token.
			if(c<0)
				return Token();
		}
		int n = in.peek();
		buf += static_cast<char>(c);

		switch(state)
		{
		case 0:
			if(c=='0')
				state = 6;
			else if(c=='-' || c=='+')
				state = 1;
			else if(c=='.')
				state = 10;
			else if(c=='"')
				state = 4;
			else if(c=='{' || c=='}' || c==';')
				return Token(SPECIAL, buf);
			else if(has_class(c, DIGIT))
				state = 7;
			else if(has_class(c, LETTER) || c=='_')
				state = 12;
			else
				parse_error(c, state);
			break;
		case 1:
			if(c=='0')
				state = 6;
			else if(has_class(c, DIGIT))
				state = 7;
			else if(c=='.')
				state = 10;
			else
				parse_error(c, state);
			break;
		case 2:
			if(c=='+' || c=='-')
				state = 3;
			else if(has_class(c, DIGIT))
				state = 11;
			else
				parse_error(c, state);
			break;
		case 3:
			if(has_class(c, DIGIT))
				state = 11;
			else
				parse_error(c, state);
			break;
		case 4:
			if(c=='\\')
				escape = !escape;
			else if(c=='"' && !escape)
			{
				try
				{
					return Token(STRING, c_unescape(buf.substr(1, buf.size()-2)));
				}
				catch(const Exception &e)
				{
					throw ParseError((FormatString("%s: %s") % get_location() % e.what()).str(), src, in.get_line());
				}
			}
			else
				escape = false;
			break;
		case 6:
			if(c=='x')
				state = 8;
			else if(has_class(c, DIGIT))
				state = 9;
			else if(c=='.')
				state = 10;
			else
				parse_error(c, state);
			break;
		case 7:
			if(c=='.')
				state = 10;
			else if(!has_class(c, DIGIT))
				parse_error(c, state);
			break;
		case 8:
			if(!has_class(c, HEX))
				parse_error(c, state);
			break;
		case 9:
			if(c<'0' || c>'7')
				parse_error(c, state);
			break;
		case 10:
			if(c=='e' || c=='E')
				state = 2;
			else if(!has_class(c, DIGIT))
				parse_error(c, state);
			break;
		case 11:
			if(!has_class(c, DIGIT))
				parse_error(c, state);
			break;
		case 12:
			if(!has_class(c, LETTER|DIGIT) && c!='_')
				parse_error(c, state);
			break;
		default:
			throw Exception(get_location()+": Internal error (bad state)");
		}

		if(state>=5 && has_class(n, DELIMITER))
			return Token(kind_of_state(state), buf);
	}
}

void TextParser::parse_error(int c, int state)
{
	throw ParseError(
		(FormatString("%s: Parse error at '%c' (state %d)") % get_location() % static_cast<char>(c) % state).str(),
		src, in.get_line());
}

void TextParser::syntax_error(const Token &token, const char *expected)
{
	throw ParseError(
		(FormatString("%s: Syntax error at token '%s' (%s)") % get_location() % token.text % expected).str(),
		src, in.get_line());
}

void TextParser::located_error(const std::string &text)
{
	throw ParseError(get_location()+text, src, in.get_line());
}

std::string TextParser::get_location() const
{
	return (FormatString("%s:%d") % src % in.get_line()).str();
}

} // namespace DataFile
} // namespace Kov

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
	DELIMITER = 16,
	// Bytes of an identifier after the first, and octal digits.
	WORD = 32,
	OCTAL = 64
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
			if(b&(LETTER|DIGIT) || i=='_')
				b |= WORD;
			if(i>='0' && i<='7')
				b |= OCTAL;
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

// Reads the input's block in place, keeping the position and the line feeds
// in registers, and hands them back to the input when it is done or needs a
// new block.  The bytes of the token being read are kept across blocks.
class TextParser::Scanner
{
private:
	Input &in;
	std::string &spill;
	const char *p;
	const char *e;
	const char *token;
	unsigned lines;

public:
	Scanner(Input &i, std::string &s): in(i), spill(s), p(i.scan_begin()), e(i.scan_end()), token(nullptr), lines(0) { }
	~Scanner() { sync(); }

	void sync()
	{
		in.scanned(p, lines);
		lines = 0;
	}

	bool good()
	{
		if(p!=e)
			return true;
		sync();
		return in.good();
	}

	int get()
	{
		if(p==e)
			return refill(true);
		unsigned char c = *p++;
		if(c=='\n')
			++lines;
		return c;
	}

	int peek()
	{
		if(p==e)
			return refill(false);
		return static_cast<unsigned char>(*p);
	}

	// Runs of bytes that cannot change the state are passed over in the
	// block; the caller goes on with what follows.
	void skip(unsigned cls)
	{
		while(p!=e && (classes.bits[static_cast<unsigned char>(*p)]&cls))
			++p;
	}

	void skip_spaces()
	{
		for(; p!=e && (classes.bits[static_cast<unsigned char>(*p)]&SPACE); ++p)
			if(*p=='\n')
				++lines;
	}

	// Passes over bytes other than those given; true if there were any.
	bool skip_other(char a, char b)
	{
		const char *start = p;
		for(; p!=e && *p!=a && *p!=b; ++p)
			if(*p=='\n')
				++lines;
		return p!=start;
	}

	// The token starts with the byte get() gave last, if peek() has not
	// been called since.
	void start_token()
	{
		spill.clear();
		token = p-1;
	}

	std::string_view token_text()
	{
		if(spill.empty())
			return std::string_view(token, p-token);
		spill.append(token, p);
		token = p;
		return spill;
	}

private:
	int refill(bool take)
	{
		if(token)
			spill.append(token, p);
		sync();
		int c = (take ? in.get() : in.peek());
		p = in.scan_begin();
		e = in.scan_end();
		if(token)
			token = (take && c>=0 ? p-1 : p);
		return c;
	}
};

TextParser::TextParser(Input &i, const std::string &s):
	ParserMode(i, s)
{ }

Statement TextParser::parse()
{
	try
	{
		if(!parse_statement(0, -1, std::string_view()))
			return Statement();
	}
	catch(...)
	{
		build.reset();
		throw;
	}
	return build.take();
}

inline bool TextParser::quick_token(Token &token)
{
	const char *p = in.scan_begin();
	const char *e = in.scan_end();
	unsigned lines = 0;
	for(; p!=e && (classes.bits[static_cast<unsigned char>(*p)]&SPACE); ++p)
		lines += (*p=='\n');
	in.scanned(p, lines);
	if(p==e)
		return false;
	lines = 0;

	// A token is taken here only when the byte after it is in the block
	// too (the state machine looks at it, and looking past the block's end
	// tells the input whether it has ended) and ends it as the state
	// machine would; anything it would refuse
	// or read otherwise (comments, escapes, octal and hexadecimal numbers,
	// exponents) goes the long way, which gives the same tokens and errors.
	const char *t = p;
	unsigned char c = *p;
	unsigned cls = classes.bits[c];
	if((cls&WORD) && !(cls&DIGIT))
	{
		for(++p; p!=e && (classes.bits[static_cast<unsigned char>(*p)]&WORD); ++p) { }
		if(p==e || !(classes.bits[static_cast<unsigned char>(*p)]&DELIMITER))
			return false;
		token = Token(IDENTIFIER, std::string_view(t, p-t));
	}
	else if((cls&DIGIT) || c=='-' || c=='+' || c=='.')
	{
		if(c=='-' || c=='+')
			++p;
		const char *digits = p;
		for(; p!=e && (classes.bits[static_cast<unsigned char>(*p)]&DIGIT); ++p) { }
		// A leading zero followed by digits is octal.
		if(p-digits>1 && *digits=='0')
			return false;
		bool real = (p!=e && *p=='.');
		if(real)
			for(++p; p!=e && (classes.bits[static_cast<unsigned char>(*p)]&DIGIT); ++p) { }
		else if(p==digits)
			return false;
		if(p==e || !(classes.bits[static_cast<unsigned char>(*p)]&DELIMITER))
			return false;
		token = Token(real ? REAL : INTEGER, std::string_view(t, p-t));
	}
	else if(c=='"')
	{
		for(++p; p!=e && *p!='"' && *p!='\\'; ++p)
			lines += (*p=='\n');
		if(p==e || p+1==e || *p=='\\')
			return false;
		token = Token(STRING, std::string_view(t+1, p-t-1));
		in.scanned(p+1, lines);
		return true;
	}
	else if((c=='{' || c=='}' || c==';') && p+1!=e)
	{
		++p;
		token = Token(SPECIAL, std::string_view(t, 1));
	}
	else
		return false;
	in.scanned(p, 0);
	return true;
}

inline TextParser::Token TextParser::parse_token()
{
	Token quick;
	if(quick_token(quick))
		return quick;
	return scan_token();
}

bool TextParser::parse_statement(unsigned depth, int kind, std::string_view text)
{
	bool valid = false;
	bool in_block = false;
	bool after_block = false;
	bool given = (kind>=0);

	// Punctuation is told by the token's kind, so that a quoted "{", "}" or
	// ";" stays a string argument, as the writer means it.  The token is
	// kept in plain variables rather than a Token, which the compiler would
	// copy through memory.
	while(in.good())
	{
		if(given)
			given = false;
		else
		{
			Token token = parse_token();
			kind = token.kind;
			text = token.text;
		}
		bool special = (kind==SPECIAL && text.size()==1);

		if(!valid)
		{
			if(kind==SPECIAL && text.empty())
				return false;
			if(kind!=IDENTIFIER)
				syntax_error(Token(kind, text), "expected an identifier");
			build.begin(build.text(text.data(), text.size()), in.get_line());
			valid = true;
		}
		else if(in_block)
		{
			if(special && text[0]=='}')
			{
				in_block = false;
				after_block = true;
			}
			else if(!parse_statement(depth+1, kind, text))
				build.add_empty();
		}
		else if(after_block)
		{
			if(special && text[0]==';')
				break;
			syntax_error(Token(kind, text), "Expected a ';'");
		}
		else if(kind==SPECIAL)
		{
			if(special && text[0]=='{')
			{
				if(depth>=MAX_DEPTH)
					located_error(": Blocks nested too deeply");
				in_block = true;
			}
			else if(special && text[0]==';')
				break;
			else if(text.empty())
				throw ParseError(src+": Unexcepted end of input", src, in.get_line());
			else
				located_error(": Syntax error");
		}
		else if(kind==IDENTIFIER)
		{
			if(text=="true")
				build.add(Value::BOOLEAN, build.text("1", 1));
			else if(text=="false")
				build.add(Value::BOOLEAN, build.text("0", 1));
			else
				build.add(Value::ENUM, build.text(text.data(), text.size()));
		}
		else
			// Integer, real and string kinds share their numbers with the tags.
			build.add(kind, build.text(text.data(), text.size()));
	}

	if(valid)
		build.end();
	return valid;
}

TextParser::Token TextParser::scan_token()
{
	Scanner sc(in, spill);

	// Whitespace and comments: 0 between tokens, 1 in a line comment, 2 in a
	// block comment, 3 at the '*' of a closing "*/", -1 at a token's first byte.
	int comment = 0;
	int c = -1;
	while(comment!=-1 && sc.good())
	{
		if(comment==0)
			sc.skip_spaces();
		else if(comment==1)
			sc.skip_other('\n', '/');
		else if(comment==2)
			sc.skip_other('*', '/');
		c = sc.get();
		if(c<0)
			break;
		// Looking ahead may take a new block; the byte may start a token.
		sc.start_token();
		int n = sc.peek();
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
	{
		sc.sync();
		throw ParseError(src+": Unfinished comment at end of input", src, in.get_line());
	}
	if(comment==0)
		return Token();

	int state = 0;
	bool escape = false;
	bool escaped = false;
	while(1)
	{
		if(state)
		{
			if(!sc.good())
				return Token();
			c = sc.get();
			// A stream that ends without saying so still ends the token.
			if(c<0)
				return Token();
		}
		int n = sc.peek();

		bool fits = true;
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
				return Token(SPECIAL, sc.token_text());
			else if(has_class(c, DIGIT))
				state = 7;
			else if(has_class(c, LETTER) || c=='_')
				state = 12;
			else
				fits = false;
			break;
		case 1:
			if(c=='0')
				state = 6;
			else if(has_class(c, DIGIT))
				state = 7;
			else if(c=='.')
				state = 10;
			else
				fits = false;
			break;
		case 2:
			if(c=='+' || c=='-')
				state = 3;
			else if(has_class(c, DIGIT))
				state = 11;
			else
				fits = false;
			break;
		case 3:
			if(has_class(c, DIGIT))
				state = 11;
			else
				fits = false;
			break;
		case 4:
			if(c=='\\')
			{
				escape = !escape;
				escaped = true;
			}
			else if(c=='"' && !escape)
			{
				std::string_view body = sc.token_text();
				body = body.substr(1, body.size()-2);
				if(!escaped)
					return Token(STRING, body);
				try
				{
					unescaped = c_unescape(std::string(body));
				}
				catch(const Exception &e)
				{
					sc.sync();
					throw ParseError((FormatString("%s: %s") % get_location() % e.what()).str(), src, in.get_line());
				}
				return Token(STRING, unescaped);
			}
			else
				escape = false;
			if(sc.skip_other('"', '\\'))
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
				fits = false;
			break;
		case 7:
			if(c=='.')
				state = 10;
			else if(!has_class(c, DIGIT))
				fits = false;
			break;
		case 8:
			fits = has_class(c, HEX);
			break;
		case 9:
			fits = (c>='0' && c<='7');
			break;
		case 10:
			if(c=='e' || c=='E')
				state = 2;
			else if(!has_class(c, DIGIT))
				fits = false;
			break;
		case 11:
			fits = has_class(c, DIGIT);
			break;
		case 12:
			fits = (has_class(c, LETTER|DIGIT) || c=='_');
			break;
		default:
			sc.sync();
			throw Exception(get_location()+": Internal error (bad state)");
		}

		if(!fits)
		{
			sc.sync();
			parse_error(c, state);
		}
		if(state>=7 && !has_class(n, DELIMITER))
		{
			static const unsigned runs[] = {0, 0, 0, 0, 0, 0, 0, DIGIT, HEX, OCTAL, DIGIT, DIGIT, WORD};
			sc.skip(runs[state]);
			n = sc.peek();
		}
		if(state>=5 && has_class(n, DELIMITER))
			return Token(kind_of_state(state), sc.token_text());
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
		(FormatString("%s: Syntax error at token '%s' (%s)") % get_location() % std::string(token.text) % expected).str(),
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

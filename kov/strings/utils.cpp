/*
 * Byte-string helpers built on the C library's per-byte case mapping. Every splitter runs one
 * loop, split_with, and differs only in the finder it passes, which returns the next separator
 * position from a start offset, in the separator length and in whether empty fields are kept.
 * Malformed escapes and empty whole-string separators throw InvalidParameterValue.
 */
#include "kov/strings/utils.h"

#include <cctype>

#include "kov/core/exception.h"

namespace Kov {

namespace {

// The C library's case mappings, given the byte sign-extended as a char is.
// Negative values other than EOF are outside their domain, and no byte from
// 0x80 up changes case in the C locale anyway.
int lower_byte(char c)
{
	int v = static_cast<signed char>(c);
	return v>=0 ? std::tolower(v) : v;
}

int upper_byte(char c)
{
	int v = static_cast<signed char>(c);
	return v>=0 ? std::toupper(v) : v;
}

const char strip_chars[] = " \t\r\n";

typedef std::vector<std::string> StringList;

// A negative max_split never limits; otherwise the limit is reached once max_split fields are
// taken.
bool limit_reached(const StringList &result, int max_split)
{
	return max_split>=0 && result.size()>=static_cast<unsigned>(max_split);
}

// The splitters differ in how a separator is found, how long it is and
// whether empty fields are kept.
template<typename Find>
StringList split_with(const std::string &str, int max_split, Find find, std::string::size_type sep_len, bool keep_empty)
{
	StringList result;
	std::string::size_type start = 0;
	// An empty input yields an empty list, even when empty fields are kept. Example: split("a,,b",
	// ",") takes "a" at pos 1, skips the empty field at 2 because pos equals start, then takes "b"
	// when find gives npos.
	while(start<str.size())
	{
		std::string::size_type pos = find(start);
		if(keep_empty || pos!=start)
		{
			// The limit is checked only before a field would be added, so at most max_split+1
			// fields come back and the last is the untouched rest: splitting "a b c" at ' ' with
			// max_split 1 gives "a" and "b c".
			if(limit_reached(result, max_split))
			{
				result.push_back(str.substr(start));
				break;
			}
			result.push_back(str.substr(start, pos==std::string::npos ? std::string::npos : pos-start));
		}
		if(pos==std::string::npos)
			break;
		start = pos+sep_len;
		// A separator that ends the input leaves no loop pass for the trailing empty field, so it
		// is added here: split_fields("a,", ',') gives "a" and "".
		if(keep_empty && start==str.size())
			result.push_back(std::string());
	}
	return result;
}

// An empty separator would be found at start itself, so start would never advance and the split
// loop would not end.
void check_separator(const std::string &sep)
{
	if(sep.empty())
		throw InvalidParameterValue("Empty separator");
}

} // namespace

int strcasecmp(const std::string &a, const std::string &b)
{
	std::string::size_type i = 0;
	// Bytes compare as lowercased signed chars, so bytes from 0x80 up order before ASCII; "ab" and
	// "AB" give 0.
	for(; i<a.size() && i<b.size(); ++i)
	{
		int ca = static_cast<signed char>(lower_byte(a[i]));
		int cb = static_cast<signed char>(lower_byte(b[i]));
		if(ca!=cb)
			return ca-cb;
	}
	// When one string is a prefix of the other, the next byte of the longer one decides, as if the
	// shorter ended in a zero byte: "a" against "ab" gives -98.
	if(i<a.size())
		return static_cast<signed char>(a[i]);
	if(i<b.size())
		return -static_cast<signed char>(b[i]);
	return 0;
}

std::string strip(const std::string &s)
{
	std::string result = s;
	// npos for an all-whitespace string, and erasing up to npos empties it; otherwise
	// find_last_not_of below cannot return npos.
	std::string::size_type first = result.find_first_not_of(strip_chars);
	result.erase(0, first);
	if(!result.empty())
		result.erase(result.find_last_not_of(strip_chars)+1);
	return result;
}

std::string toupper(const std::string &s)
{
	std::string result = s;
	for(char &c: result)
		c = static_cast<char>(upper_byte(c));
	return result;
}

std::string tolower(const std::string &s)
{
	std::string result = s;
	for(char &c: result)
		c = static_cast<char>(lower_byte(c));
	return result;
}

std::string c_escape(const std::string &s, bool escape_8bit)
{
	std::string result;
	result.reserve(s.size());
	for(char c: s)
	{
		unsigned char u = static_cast<unsigned char>(c);
		switch(c)
		{
		case '\n': result += "\\n"; break;
		case '\t': result += "\\t"; break;
		case '\r': result += "\\r"; break;
		case '\b': result += "\\b"; break;
		case '\v': result += "\\v"; break;
		case '\a': result += "\\a"; break;
		case '\f': result += "\\f"; break;
		case '"': result += "\\\""; break;
		case '\'': result += "\\'"; break;
		case '\\': result += "\\\\"; break;
		default:
			// Other control bytes, and high bytes if asked, become three octal digits: 0xE9 gives
			// \351, from 0xE9>>6 = 3, (0xE9>>3)&7 = 5 and 0xE9&7 = 1.
			if(u<0x20 || (u>=0x80 && escape_8bit))
			{
				result += '\\';
				result += static_cast<char>('0'+(u>>6));
				result += static_cast<char>('0'+((u>>3)&7));
				result += static_cast<char>('0'+(u&7));
			}
			else
				result += c;
		}
	}
	return result;
}

std::string c_unescape(const std::string &s)
{
	enum State { PLAIN, ESCAPE, OCTAL, HEX };

	std::string result;
	State state = PLAIN;
	int value = 0;
	int count = 0;
	for(char c: s)
	{
		switch(state)
		{
		case PLAIN:
			if(c=='\\')
				state = ESCAPE;
			else
				result += c;
			break;
		case ESCAPE:
			state = PLAIN;
			if(c=='x')
			{
				state = HEX;
				value = 0;
				count = 0;
			}
			else if(c>='0' && c<='3')
			{
				// An octal escape starts with 0 to 3 and takes exactly three digits, so it fits a
				// byte: \101 gives 1*64+0*8+1 = 65.
				state = OCTAL;
				value = c-'0';
				count = 1;
			}
			else if(c=='n') result += '\n';
			else if(c=='t') result += '\t';
			else if(c=='r') result += '\r';
			else if(c=='b') result += '\b';
			else if(c=='v') result += '\v';
			else if(c=='a') result += '\a';
			else if(c=='f') result += '\f';
			else if(c=='"' || c=='\'' || c=='\\')
				result += c;
			else
				throw InvalidParameterValue("Invalid escape sequence");
			break;
		case OCTAL:
			if(c<'0' || c>'7')
				throw InvalidParameterValue("Invalid octal digit");
			value = value*8+(c-'0');
			if(++count==3)
			{
				result += static_cast<char>(value);
				state = PLAIN;
			}
			break;
		case HEX:
			if(c>='0' && c<='9')
				value = value*16+(c-'0');
			else if(c>='a' && c<='f')
				value = value*16+(c-'a'+10);
			else if(c>='A' && c<='F')
				value = value*16+(c-'A'+10);
			else
				throw InvalidParameterValue("Invalid hexadecimal digit");
			// Exactly two hex digits are read, so in \x414 the 4 is a plain byte.
			if(++count==2)
			{
				result += static_cast<char>(value);
				state = PLAIN;
			}
			break;
		}
	}

	if(state==ESCAPE)
		throw InvalidParameterValue("Stray backslash at end of string");
	return result;
}

StringList split(const std::string &str, const std::string &seps, int max_split)
{
	return split_with(str, max_split,
		[&](std::string::size_type start){ return str.find_first_of(seps, start); }, 1, false);
}

StringList split(const std::string &str, char sep, int max_split)
{
	return split(str, std::string(1, sep), max_split);
}

StringList split_fields(const std::string &str, const std::string &sep, int max_split)
{
	check_separator(sep);
	return split_with(str, max_split,
		[&](std::string::size_type start){ return str.find(sep, start); }, sep.size(), true);
}

StringList split_fields(const std::string &str, char sep, int max_split)
{
	return split_fields(str, std::string(1, sep), max_split);
}

StringList split_on_string(const std::string &str, const std::string &sep, int max_split)
{
	check_separator(sep);
	return split_with(str, max_split,
		[&](std::string::size_type start){ return str.find(sep, start); }, sep.size(), false);
}

StringList split_any(const std::string &str, const std::string &seps, bool allow_empty)
{
	return split_with(str, -1,
		[&](std::string::size_type start){ return str.find_first_of(seps, start); }, 1, allow_empty);
}

StringList split_any(const std::string &str, char sep, bool allow_empty)
{
	return split_any(str, std::string(1, sep), allow_empty);
}

} // namespace Kov

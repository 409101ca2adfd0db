#include "kov/datafile/binary_parser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "kov/datafile/parse_error.h"
#include "kov/strings/format.h"

namespace Kov {
namespace DataFile {

namespace {

const unsigned MAX_VARINT_GROUPS = 9;
const unsigned STRING_CHUNK = 65536;
// Copies out of the dictionaries may reach this plus a multiple of the bytes
// read: ample for any file the writer makes, and a crafted file of a few
// kilobytes cannot make gigabytes of strings.
const std::uint64_t EXPANSION_ALLOWANCE = 1<<20;
const std::uint64_t EXPANSION_RATIO = 64;

// The texts of lexical conversion with default settings, made without a
// stream: decimal integers, and reals as "%.6g" writes them.
std::string integer_text(std::int64_t v)
{
	char buf[24];
	char *end = std::to_chars(buf, buf+sizeof(buf), v).ptr;
	return std::string(buf, end);
}

std::string real_text(double v)
{
	char buf[32];
	char *end = std::to_chars(buf, buf+sizeof(buf), v, std::chars_format::general, 6).ptr;
	return std::string(buf, end);
}

// Letters that read nothing are dropped once, at the definition, so that a
// statement costs time only for what it reads.
std::string effective_signature(const std::string &sig)
{
	std::string result;
	for(char c: sig)
		if(c && std::strchr("ifsbe", c))
			result += c;
	return result;
}

} // namespace

BinaryParser::BinaryParser(Input &i, const std::string &s):
	ParserMode(i, s),
	first(true),
	consumed(0),
	expanded(0)
{
	keywords[1] = std::make_pair("__kwd", "iss");
	keywords[2] = std::make_pair("__str", "is");
}

Statement BinaryParser::parse()
{
	return parse(0);
}

Statement BinaryParser::parse(unsigned depth)
{
	while(1)
	{
		Statement st = parse_statement(depth);
		if(st.keyword=="__kwd")
		{
			if(st.args.size()!=3)
				throw TypeError(src+": Keyword definition must have three arguments");
			unsigned id = st.args[0].get<unsigned>();
			const std::string &kwd = st.args[1].get<std::string>();
			const std::string &sig = st.args[2].get<std::string>();
			keywords[id] = std::make_pair(kwd, effective_signature(sig));
		}
		else if(st.keyword=="__str")
		{
			if(st.args.size()!=2)
				throw TypeError(src+": String definition must have two arguments");
			unsigned id = st.args[0].get<unsigned>();
			strings[id] = st.args[1].get<std::string>();
		}
		else
			return st;
	}
}

Statement BinaryParser::parse_statement()
{
	return parse_statement(0);
}

Statement BinaryParser::parse_statement(unsigned depth)
{
	if(first)
	{
		// The line feed that the text writer puts after "__bin".
		while(in.peek()=='\n')
		{
			in.get();
			++consumed;
		}
		first = false;
	}

	std::int64_t raw_id;
	if(!read_varint(raw_id))
		return Statement();
	unsigned id = static_cast<std::uint32_t>(raw_id);

	KeywordMap::const_iterator i = keywords.find(id);
	if(i==keywords.end())
		throw ParseError((FormatString("%s: Unknown statement ID %d") % src % id).str(), src, 0);

	Statement result;
	result.keyword = i->second.first;
	expand(result.keyword.size());
	result.source = src;

	const std::string &sig = i->second.second;
	result.args.reserve(sig.size());
	for(char letter: sig)
	{
		switch(letter)
		{
		case 'i':
			result.args.push_back(Value(Value::INTEGER, integer_text(parse_int())));
			break;
		case 'f':
			result.args.push_back(Value(Value::FLOAT, real_text(parse_float())));
			break;
		case 's':
			result.args.push_back(Value(Value::STRING, parse_string()));
			break;
		case 'b':
			result.args.push_back(Value(Value::BOOLEAN, parse_bool() ? "1" : "0"));
			break;
		case 'e':
			result.args.push_back(Value(Value::ENUM, parse_enum()));
			break;
		}
	}

	unsigned count = static_cast<std::uint32_t>(parse_int());
	if(count && depth>=MAX_DEPTH)
		error(": Blocks nested too deeply");
	for(unsigned j=0; j<count; ++j)
	{
		// Every sub-statement takes input, so a count beyond the data ends
		// here instead of looping on.
		Statement st = parse(depth+1);
		if(!st.valid)
			error(": Unexcepted end of input");
		result.sub.push_back(std::move(st));
	}

	result.valid = true;
	return result;
}

std::int64_t BinaryParser::parse_int()
{
	std::int64_t result;
	if(!read_varint(result))
		error(": Unexcepted end of input");
	return result;
}

float BinaryParser::parse_float()
{
	std::uint32_t bits = 0;
	for(unsigned i=0; i<4; ++i)
		bits = (bits<<8)|read_byte();
	float result;
	std::memcpy(&result, &bits, sizeof(result));
	return result;
}

bool BinaryParser::parse_bool()
{
	return read_byte()!=0;
}

std::string BinaryParser::parse_string()
{
	std::int32_t len = static_cast<std::uint32_t>(parse_int());
	if(len<0)
	{
		if(len==INT32_MIN)
			error(": Invalid string length");
		return get_string(-len);
	}

	// Read in pieces, so that a length beyond the data never allocates more
	// than the data holds.
	std::string result;
	std::uint32_t size = len;
	while(result.size()<size)
	{
		std::size_t done = result.size();
		unsigned chunk = std::min<std::uint32_t>(size-done, STRING_CHUNK);
		result.resize(done+chunk);
		unsigned n = in.read(&result[done], chunk);
		consumed += n;
		if(n<chunk)
			error(": Unexcepted end of input");
	}
	return result;
}

std::string BinaryParser::parse_enum()
{
	return get_string(static_cast<std::uint32_t>(parse_int()));
}

const std::string &BinaryParser::get_string(unsigned id)
{
	StringMap::const_iterator i = strings.find(id);
	if(i==strings.end())
		throw KeyError("Unknown string", integer_text(id));
	expand(i->second.size());
	return i->second;
}

bool BinaryParser::read_varint(std::int64_t &value)
{
	std::uint64_t acc = 0;
	unsigned groups = 0;
	while(1)
	{
		int c = in.get();
		if(c<0)
			return false;
		++consumed;
		acc = (acc<<7)|(c&0x7F);
		++groups;
		if(!(c&0x80))
			break;
		if(groups==MAX_VARINT_GROUPS)
			error(": Integer of more than 9 groups");
	}

	std::uint64_t m = std::uint64_t(1)<<(7*groups-1);
	std::uint64_t bits = (acc^m)-m;
	std::memcpy(&value, &bits, sizeof(value));
	return true;
}

int BinaryParser::read_byte()
{
	int c = in.get();
	if(c<0)
		error(": Unexcepted end of input");
	++consumed;
	return c;
}

void BinaryParser::expand(std::size_t size)
{
	expanded += size;
	if(expanded>EXPANSION_ALLOWANCE+consumed*EXPANSION_RATIO)
		error(": String references expand too far");
}

void BinaryParser::error(const std::string &text)
{
	throw ParseError(src+text, src, 0);
}

} // namespace DataFile
} // namespace Kov

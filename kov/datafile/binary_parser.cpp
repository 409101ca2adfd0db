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

// Compared as strings, which tests the length first.
const std::string KEYWORD_DEFINITION = "__kwd";
const std::string STRING_DEFINITION = "__str";

const unsigned MAX_VARINT_GROUPS = 9;
const unsigned INDEXED_IDS = 1024;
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

template<typename T>
void BinaryParser::Dictionary<T>::set(unsigned id, const T &value)
{
	// Map nodes stay where they are, so the index may point into them.
	T &slot = entries[id];
	slot = value;
	if(id<INDEXED_IDS)
	{
		if(index.size()<=id)
			index.resize(id+1);
		index[id] = &slot;
	}
}

BinaryParser::BinaryParser(Input &i, const std::string &s):
	ParserMode(i, s),
	first(true),
	consumed(0),
	expanded(0)
{
	keywords.set(1, std::make_pair(KEYWORD_DEFINITION, "iss"));
	keywords.set(2, std::make_pair(STRING_DEFINITION, "is"));
}

Statement BinaryParser::parse()
{
	Statement result;
	parse(result, 0);
	return result;
}

void BinaryParser::parse(Statement &st, unsigned depth)
{
	while(1)
	{
		read_statement(st, depth);
		if(st.keyword==KEYWORD_DEFINITION)
		{
			if(st.args.size()!=3)
				throw TypeError(src+": Keyword definition must have three arguments");
			unsigned id = st.args[0].get<unsigned>();
			const std::string &kwd = st.args[1].get<std::string>();
			const std::string &sig = st.args[2].get<std::string>();
			keywords.set(id, std::make_pair(kwd, effective_signature(sig)));
		}
		else if(st.keyword==STRING_DEFINITION)
		{
			if(st.args.size()!=2)
				throw TypeError(src+": String definition must have two arguments");
			unsigned id = st.args[0].get<unsigned>();
			strings.set(id, st.args[1].get<std::string>());
		}
		else
			return;
		st = Statement();
	}
}

Statement BinaryParser::parse_statement()
{
	Statement result;
	read_statement(result, 0);
	return result;
}

// Statements are read in place, into an empty one, so that none is moved
// about on its way into its parent's block.
void BinaryParser::read_statement(Statement &result, unsigned depth)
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
		return;
	unsigned id = static_cast<std::uint32_t>(raw_id);

	const std::pair<std::string, std::string> *entry = keywords.find(id);
	if(!entry)
		throw ParseError((FormatString("%s: Unknown statement ID %d") % src % id).str(), src, 0);

	result.keyword = entry->first;
	expand(result.keyword.size());
	result.source = src;

	const std::string &sig = entry->second;
	result.args.reserve(sig.size());
	for(char letter: sig)
	{
		switch(letter)
		{
		case 'i':
			result.args.emplace_back(Value::INTEGER, integer_text(parse_int()));
			break;
		case 'f':
			result.args.emplace_back(Value::FLOAT, real_text(parse_float()));
			break;
		case 's':
			result.args.emplace_back(Value::STRING, parse_string());
			break;
		case 'b':
			result.args.emplace_back(Value::BOOLEAN, parse_bool() ? "1" : "0");
			break;
		case 'e':
			result.args.emplace_back(Value::ENUM, parse_enum());
			break;
		}
	}

	unsigned count = static_cast<std::uint32_t>(parse_int());
	if(count && depth>=MAX_DEPTH)
		error(": Blocks nested too deeply");
	for(unsigned j=0; j<count; ++j)
	{
		result.sub.emplace_back();
		parse(result.sub.back(), depth+1);
		// Every sub-statement takes input, so a count beyond the data ends
		// here instead of looping on.
		if(!result.sub.back().valid)
			error(": Unexcepted end of input");
	}

	result.valid = true;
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
	const std::string *str = strings.find(id);
	if(!str)
		throw KeyError("Unknown string", integer_text(id));
	expand(str->size());
	return *str;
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

#include "kov/datafile/binary_parser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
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
// stream: decimal integers, and reals as "%.6g" writes them.  Each writes
// into a buffer of 32 bytes and returns the end.
char *integer_text(std::int64_t v, char *buf)
{
	return std::to_chars(buf, buf+32, v).ptr;
}

std::string integer_text(std::int64_t v)
{
	char buf[32];
	return std::string(buf, integer_text(v, buf));
}

char *general_text(double v, char *buf)
{
	return std::to_chars(buf, buf+32, v, std::chars_format::general, 6).ptr;
}

// The same text for a float, made with one rounded multiplication by an
// exact power of ten instead of an exact expansion: the product is within a
// ten-thousandth of a millionth of the true one, so only values lying almost
// on a rounding midpoint, and magnitudes the powers do not cover, take the
// exact way.
char *real_text(float v, char *buf)
{
	static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
		1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
	const int max_power = 22;

	double a = std::fabs(static_cast<double>(v));
	if(!(a>=1e-17 && a<1e27))
		return general_text(v, buf);

	// Six digits before the point: the decimal exponent is estimated from
	// the binary one, then corrected.
	std::uint32_t bits;
	std::memcpy(&bits, &v, sizeof(bits));
	int exp = ((static_cast<int>(bits>>23&0xFF)-127)*1233)>>12;
	double scaled = 0;
	for(unsigned tries=0; tries<3; ++tries)
	{
		int k = 5-exp;
		if(k>max_power || -k>max_power)
			return general_text(v, buf);
		scaled = (k>=0 ? a*powers[k] : a/powers[-k]);
		if(scaled<1e5)
			--exp;
		else if(scaled>=1e6)
			++exp;
		else
			break;
	}
	if(scaled<1e5 || scaled>=1e6)
		return general_text(v, buf);

	// Positive and below a million: truncating is flooring.
	double whole = static_cast<unsigned>(scaled);
	double frac = scaled-whole;
	if(std::fabs(frac-0.5)<1e-6)
		return general_text(v, buf);
	unsigned n = static_cast<unsigned>(whole)+(frac>0.5);
	if(n==1000000)
	{
		n = 100000;
		++exp;
	}

	static const char pairs[] =
		"00010203040506070809101112131415161718192021222324252627282930313233343536373839"
		"40414243444546474849505152535455565758596061626364656667686970717273747576777879"
		"8081828384858687888990919293949596979899";
	char digits[6];
	std::memcpy(digits, pairs+2*(n/10000), 2);
	std::memcpy(digits+2, pairs+2*(n/100%100), 2);
	std::memcpy(digits+4, pairs+2*(n%100), 2);
	unsigned count = 6;
	while(count>1 && digits[count-1]=='0')
		--count;

	char *out = buf;
	if(v<0)
		*out++ = '-';
	if(exp<-4 || exp>=6)
	{
		*out++ = digits[0];
		if(count>1)
		{
			*out++ = '.';
			for(unsigned i=1; i<count; ++i)
				*out++ = digits[i];
		}
		*out++ = 'e';
		*out++ = (exp<0 ? '-' : '+');
		unsigned e = (exp<0 ? -exp : exp);
		*out++ = '0'+e/10;
		*out++ = '0'+e%10;
	}
	else if(exp>=0)
	{
		unsigned point = exp+1;
		for(unsigned i=0; i<point; ++i)
			*out++ = (i<count ? digits[i] : '0');
		if(count>point)
		{
			*out++ = '.';
			for(unsigned i=point; i<count; ++i)
				*out++ = digits[i];
		}
	}
	else
	{
		*out++ = '0';
		*out++ = '.';
		for(int i=-1; i>exp; --i)
			*out++ = '0';
		for(unsigned i=0; i<count; ++i)
			*out++ = digits[i];
	}
	return out;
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
	start(i.get_offset()),
	expanded(0),
	expansion_limit(EXPANSION_ALLOWANCE)
{
	define_keyword(1, KEYWORD_DEFINITION, "iss");
	define_keyword(2, STRING_DEFINITION, "is");
}

void BinaryParser::define_keyword(unsigned id, const std::string &kwd, const std::string &sig)
{
	Keyword entry;
	entry.keyword = kwd;
	// Letters that read nothing are dropped once, here, so that a statement
	// costs time only for what it reads.
	for(char c: sig)
		if(c && std::strchr("ifsbe", c))
			entry.signature += c;
	entry.definition = (kwd==KEYWORD_DEFINITION ? 1 : kwd==STRING_DEFINITION ? 2 : 0);
	keywords.set(id, entry);
}

Statement BinaryParser::parse()
{
	try
	{
		while(1)
		{
			int definition = read_statement(0);
			if(definition<0)
				return Statement();
			Statement st = build.take();
			if(!definition)
				return st;
			define(definition, st);
		}
	}
	catch(...)
	{
		build.reset();
		throw;
	}
}

bool BinaryParser::parse(unsigned depth)
{
	while(1)
	{
		int definition = read_statement(depth);
		if(definition<=0)
			return definition==0;
		define(definition, build.take_last());
	}
}

void BinaryParser::define(int definition, const Statement &st)
{
	if(definition==1)
	{
		if(st.args.size()!=3)
			throw TypeError(src+": Keyword definition must have three arguments");
		unsigned id = st.args[0].get<unsigned>();
		const Text &kwd = st.args[1].get<std::string>();
		const Text &sig = st.args[2].get<std::string>();
		define_keyword(id, kwd, sig);
	}
	else
	{
		if(st.args.size()!=2)
			throw TypeError(src+": String definition must have two arguments");
		unsigned id = st.args[0].get<unsigned>();
		String entry;
		entry.text = st.args[1].get<std::string>();
		strings.set(id, entry);
	}
}

inline void BinaryParser::expand(std::size_t size)
{
	expanded += size;
	if(expanded>expansion_limit)
	{
		expansion_limit = EXPANSION_ALLOWANCE+(in.get_offset()-start)*EXPANSION_RATIO;
		if(expanded>expansion_limit)
			error(": String references expand too far");
	}
}

// Most values are read here, kept inline.
inline bool BinaryParser::read_varint(std::int64_t &value)
{
	const unsigned char *p = reinterpret_cast<const unsigned char *>(in.scan_begin());
	if(in.scan_end()-in.scan_begin()<MAX_VARINT_GROUPS)
		return read_varint_slowly(value);

	// Bytes with the high bit set are never line feeds; the last may be.
	unsigned c = *p++;
	std::uint64_t acc = c&0x7F;
	unsigned groups = 1;
	while(c&0x80)
	{
		if(groups==MAX_VARINT_GROUPS)
		{
			in.scanned(reinterpret_cast<const char *>(p), 0);
			error(": Integer of more than 9 groups");
		}
		c = *p++;
		acc = (acc<<7)|(c&0x7F);
		++groups;
	}
	in.scanned(reinterpret_cast<const char *>(p), c=='\n');

	std::uint64_t m = std::uint64_t(1)<<(7*groups-1);
	std::uint64_t bits = (acc^m)-m;
	std::memcpy(&value, &bits, sizeof(value));
	return true;
}

inline std::int64_t BinaryParser::parse_int()
{
	std::int64_t result;
	if(!read_varint(result))
		end_of_input();
	return result;
}

inline float BinaryParser::parse_float()
{
	const unsigned char *p = reinterpret_cast<const unsigned char *>(in.scan_begin());
	if(in.scan_end()-in.scan_begin()<4)
		return read_float_slowly();
	std::uint32_t bits = 0;
	unsigned lines = 0;
	for(unsigned i=0; i<4; ++i)
	{
		bits = (bits<<8)|p[i];
		lines += (p[i]=='\n');
	}
	in.scanned(in.scan_begin()+4, lines);
	float result;
	std::memcpy(&result, &bits, sizeof(result));
	return result;
}

// Arguments and sub-statements go straight into the tree being built.
int BinaryParser::read_statement(unsigned depth)
{
	if(first)
	{
		// The line feed that the text writer puts after "__bin".
		while(in.peek()=='\n')
			in.get();
		first = false;
	}

	std::int64_t raw_id;
	if(!read_varint(raw_id))
		return -1;
	unsigned id = static_cast<std::uint32_t>(raw_id);

	const Keyword *entry = keywords.find(id);
	if(!entry)
		throw ParseError((FormatString("%s: Unknown statement ID %d") % src % id).str(), src, 0);
	// A sub-statement may redefine this id; what is needed of the entry is
	// taken before.
	int definition = entry->definition;

	build.begin(build.text(entry->keyword.data(), entry->keyword.size(), entry->stored), 0);
	expand(entry->keyword.size());

	char buf[32];
	for(char letter: entry->signature)
	{
		switch(letter)
		{
		case 'i':
			build.add(Value::INTEGER, build.integer_text(parse_int()));
			break;
		case 'f':
			build.add(Value::FLOAT, build.formatted_text(buf, real_text(parse_float(), buf)-buf));
			break;
		case 's':
			build.add(Value::STRING, parse_string());
			break;
		case 'b':
			build.add(Value::BOOLEAN, build.text(parse_bool() ? "1" : "0", 1));
			break;
		case 'e':
			build.add(Value::ENUM, parse_enum());
			break;
		}
	}

	unsigned count = static_cast<std::uint32_t>(parse_int());
	if(count && depth>=MAX_DEPTH)
		error(": Blocks nested too deeply");
	for(unsigned j=0; j<count; ++j)
		// Every sub-statement takes input, so a count beyond the data ends
		// here instead of looping on.
		if(!parse(depth+1))
			end_of_input();

	build.end();
	return definition;
}



float BinaryParser::read_float_slowly()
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

std::uint64_t BinaryParser::parse_string()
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
	std::uint32_t size = len;
	literal.clear();
	while(literal.size()<size)
	{
		std::size_t done = literal.size();
		unsigned chunk = std::min<std::uint32_t>(size-done, STRING_CHUNK);
		literal.resize(done+chunk);
		if(in.read(&literal[done], chunk)<chunk)
			end_of_input();
	}
	return build.text(literal.data(), literal.size());
}

std::uint64_t BinaryParser::parse_enum()
{
	return get_string(static_cast<std::uint32_t>(parse_int()));
}

std::uint64_t BinaryParser::get_string(unsigned id)
{
	const String *str = strings.find(id);
	if(!str)
		throw KeyError("Unknown string", integer_text(id));
	expand(str->text.size());
	return build.text(str->text.data(), str->text.size(), str->stored);
}


bool BinaryParser::read_varint_slowly(std::int64_t &value)
{
	int c = in.get();
	if(c<0)
		return false;
	// Most ids and counts take one byte.
	if(!(c&0x80))
	{
		value = (c^0x40)-0x40;
		return true;
	}

	std::uint64_t acc = c&0x7F;
	unsigned groups = 1;
	do
	{
		if(groups==MAX_VARINT_GROUPS)
			error(": Integer of more than 9 groups");
		c = in.get();
		if(c<0)
			return false;
		acc = (acc<<7)|(c&0x7F);
		++groups;
	}
	while(c&0x80);

	std::uint64_t m = std::uint64_t(1)<<(7*groups-1);
	std::uint64_t bits = (acc^m)-m;
	std::memcpy(&value, &bits, sizeof(value));
	return true;
}

void BinaryParser::end_of_input()
{
	error(": Unexcepted end of input");
}


void BinaryParser::error(const std::string &text)
{
	throw ParseError(src+text, src, 0);
}

} // namespace DataFile
} // namespace Kov

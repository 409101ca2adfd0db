/*
 * Writes statements in the binary syntax that BinaryParser reads. Before each statement,
 * collect_keywords walks its whole tree and emits a "__kwd" statement for each new keyword and
 * signature pair and a "__str" statement for each new enum or short string, so every id is defined
 * before it is used. write_statement then writes the keyword id, the arguments and the
 * sub-statements with their count. The maps and next ids last across calls, so later statements
 * reuse earlier definitions.
 */
#include "kov/datafile/binary_writer.h"

#include <cstring>

#include "kov/strings/lexical_cast.h"

namespace Kov {
namespace DataFile {

namespace {

// Strings this short are numbered; longer ones are written out each time.
const std::string::size_type SHORT_STRING = 32;
// The reader decodes up to 9 groups of 7 bits.
const unsigned MAX_GROUPS = 9;

} // namespace

BinaryWriter::BinaryWriter(IO::Base &o):
	WriterMode(o),
	next_keyword_id(3),
	next_string_id(1)
{
	// These are the ids the reader gives its two definition keywords; new keywords start at 3.
	keywords[Key("__kwd", "iss")] = 1;
	keywords[Key("__str", "is")] = 2;
}

void BinaryWriter::write(const Statement &st)
{
	collect_keywords(st);
	write_statement(st);
}

void BinaryWriter::collect_keywords(const Statement &st)
{
	Key key = get_key(st);
	if(!keywords.count(key))
	{
		Statement kwd("__kwd");
		kwd.args.emplace_back(Value::INTEGER, lexical_cast(next_keyword_id));
		kwd.args.emplace_back(Value::STRING, key.first);
		kwd.args.emplace_back(Value::STRING, key.second);
		// The definition is written at once, ahead of the statement that uses it.
		write_statement(kwd);
		keywords[key] = next_keyword_id++;
	}

	// Enums are always numbered because write_enum can write only an id; strings are numbered only
	// when shorter than SHORT_STRING.
	for(const Value &v: st.args)
		if((v.type==Value::ENUM || (v.type==Value::STRING && v.text.size()<SHORT_STRING)) && !strings.count(v.text))
		{
			Statement str("__str");
			str.args.emplace_back(Value::INTEGER, lexical_cast(next_string_id));
			str.args.emplace_back(Value::STRING, v.text);
			write_statement(str);
			strings[v.text] = next_string_id++;
		}

	for(const Statement &s: st.sub)
		collect_keywords(s);
}

void BinaryWriter::write_statement(const Statement &st)
{
	auto i = keywords.find(get_key(st));
	if(i==keywords.end())
		throw InvalidParameterValue("Unknown statement");
	write_int(i->second);

	for(const Value &v: st.args)
	{
		switch(v.type)
		{
		case Value::INTEGER:
			{
				long long n;
				if(!Value::parse_integer(v.text, n))
					throw Exception("Invalid value");
				write_int(n);
			}
			break;
		case Value::FLOAT:
			write_float(Internal::read_stream<float>(v.text));
			break;
		case Value::STRING:
			write_string(v.text);
			break;
		case Value::BOOLEAN:
			out.put(Internal::read_stream<bool>(v.text) ? 1 : 0);
			break;
		case Value::ENUM:
			write_enum(v.text);
			break;
		}
	}

	write_int(st.sub.size());
	// write() collects again for each sub-statement, which finds everything already defined.
	for(const Statement &s: st.sub)
		write(s);
}

BinaryWriter::Key BinaryWriter::get_key(const Statement &st) const
{
	Key key(st.keyword, std::string());
	for(const Value &v: st.args)
	{
		if(v.type<0 || v.type>4)
			throw InvalidParameterValue("Invalid argument type");
		// One letter per argument type: a keyword with two integer arguments has the signature
		// "ii", and each such pair gets its own id.
		key.second += "ifsbe"[v.type];
	}
	return key;
}

void BinaryWriter::write_int(std::int64_t v)
{
	// The fewest groups that hold the value, and never fewer: a value beyond
	// what the reader decodes is refused rather than cut.
	unsigned groups = 1;
	for(; groups<=MAX_GROUPS; ++groups)
	{
		// n groups hold a signed 7n-bit value. For 100, one group's range [-64, 64) is too small;
		// two groups write 0x80 0x64, which the reader sign-extends back to 100.
		std::int64_t limit = std::int64_t(1)<<(7*groups-1);
		if(v>=-limit && v<limit)
			break;
	}
	// Nine groups cover only [-2^62, 2^62).
	if(groups>MAX_GROUPS)
		throw InvalidParameterValue("Integer too large for binary data");

	for(unsigned i=groups-1; i>0; --i)
		out.put(((v>>(7*i))&0x7F)|0x80);
	out.put(v&0x7F);
}

void BinaryWriter::write_float(float f)
{
	std::uint32_t bits;
	std::memcpy(&bits, &f, sizeof(bits));
	// Most significant byte first, in the order the reader assembles them.
	for(int shift=24; shift>=0; shift-=8)
		out.put(bits>>shift);
}

void BinaryWriter::write_string(const std::string &s)
{
	auto i = strings.find(s);
	if(i!=strings.end())
		return write_int(-static_cast<std::int64_t>(i->second));
	write_int(s.size());
	out.write(s.data(), s.size());
}

void BinaryWriter::write_enum(const std::string &s)
{
	auto i = strings.find(s);
	if(i==strings.end())
		throw InvalidParameterValue("Unknown enum");
	write_int(i->second);
}

} // namespace DataFile
} // namespace Kov

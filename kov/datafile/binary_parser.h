// The reader of the binary syntax.  Keywords, short strings and enum values
// are numbered by definition statements, which the reader consumes itself.
#ifndef KOV_DATAFILE_BINARY_PARSER_H_
#define KOV_DATAFILE_BINARY_PARSER_H_

#include <cstdint>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "kov/datafile/parser_mode.h"

namespace Kov {
namespace DataFile {

class BinaryParser: public ParserMode
{
private:
	// Ids to entries, with a direct index for the small ids that files use.
	template<typename T>
	class Dictionary
	{
	private:
		std::unordered_map<unsigned, T> entries;
		std::vector<const T *> index;

	public:
		void set(unsigned, const T &);
		const T *find(unsigned id) const
		{
			if(id<index.size() && index[id])
				return index[id];
			typename std::unordered_map<unsigned, T>::const_iterator i = entries.find(id);
			return (i!=entries.end() ? &i->second : nullptr);
		}
	};

	struct Keyword
	{
		std::string keyword;
		// Letters that read nothing are dropped at the definition.
		std::string signature;
		// Which definition statement the keyword makes: 0 none, 1 "__kwd",
		// 2 "__str"; told once at the definition, not at every statement.
		int definition;
		mutable TreeBuilder::CachedText stored;
	};

	struct String
	{
		std::string text;
		mutable TreeBuilder::CachedText stored;
	};

	Dictionary<Keyword> keywords;
	Dictionary<String> strings;
	// Strings written out in full are read here first.
	std::string literal;
	bool first;
	// Where this section starts in the input, and how many bytes have been
	// copied out of the dictionaries, which may grow only so far beyond the
	// bytes read.
	std::uint64_t start;
	std::uint64_t expanded;
	// What the copies may reach at the bytes read when last looked at; the
	// limit is worked out again only when reached.
	std::uint64_t expansion_limit;

public:
	BinaryParser(Input &, const std::string &);

	Statement parse() override;

protected:
	std::int64_t parse_int();
	float parse_float();
	bool parse_bool();
	// Words of the texts read, as the tree builder makes them.
	std::uint64_t parse_string();
	std::uint64_t parse_enum();
	// The word of a dictionary's string in the tree being built.
	std::uint64_t get_string(unsigned);

private:
	// Reads a statement into the tree being built, as parse() does, taking
	// definitions in on the way.  False when the input ended before it.
	bool parse(unsigned depth);
	// The definition kind of the statement read, as in Keyword, or -1 when
	// the input ended before it.
	int read_statement(unsigned depth);
	void define(int definition, const Statement &);
	void define_keyword(unsigned, const std::string &, const std::string &);
	// False when the input ends before the varint is complete.
	bool read_varint(std::int64_t &);
	int read_byte()
	{
		int c = in.get();
		if(c<0)
			end_of_input();
		return c;
	}
	// Reads what lies whole in the input's block in place, otherwise a byte
	// at a time.
	bool read_varint_slowly(std::int64_t &);
	float read_float_slowly();
	[[noreturn]] void end_of_input();
	void expand(std::size_t);
	[[noreturn]] void error(const std::string &);
};

} // namespace DataFile
} // namespace Kov

#endif

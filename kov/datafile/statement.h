// One statement of a data file: a keyword, its arguments, a block of
// sub-statements and where it came from.  Both syntaxes read into it and the
// writers write from it.
//
// A statement that a parser hands out holds its whole tree in storage of its
// own, shared with no statement outside the tree, so that reading makes no
// allocation per statement.  Statements built or changed by code keep what
// they are given in storage of their own; copying a statement, or moving one
// out of its tree, copies what it borrows from the tree.
#ifndef KOV_DATAFILE_STATEMENT_H_
#define KOV_DATAFILE_STATEMENT_H_

#include <cstdint>
#include <cstring>
#include <iterator>
#include <list>
#include <string>
#include <utility>

#include "kov/datafile/arguments.h"
#include "kov/datafile/packed_word.h"
#include "kov/datafile/source_name.h"
#include "kov/datafile/text.h"
#include "kov/datafile/value.h"

namespace Kov {
namespace DataFile {

class Statement;
class TreeBuilder;

// The block of a statement, used like a std::list of statements: elements
// stay where they are while others are added.
class StatementList
{
public:
	// Statements lie in chunks, one for most blocks.
	struct Chunk
	{
		Chunk *next;
		std::uint32_t size;
		// 0 in a chunk that a parser filled, else the list allocated the
		// chunk for this many.
		std::uint32_t capacity;

		bool owned() const { return capacity; }

		Statement *items() { return reinterpret_cast<Statement *>(this+1); }
	};

	// What the list of a tree's top-level statement points to: besides the
	// children, the tree's storage, which the list releases.
	struct Root
	{
		Chunk *children;
		void *first_storage;
		void *last_storage;
	};

	template<typename S, typename C>
	class Iterator
	{
	private:
		C *chunk;
		std::uint32_t index;

		friend class StatementList;
		template<typename, typename>
		friend class Iterator;

	public:
		typedef std::forward_iterator_tag iterator_category;
		typedef S value_type;
		typedef std::ptrdiff_t difference_type;
		typedef S *pointer;
		typedef S &reference;

		Iterator(): chunk(nullptr), index(0) { }
		Iterator(C *c, std::uint32_t i): chunk(c), index(i) { skip(); }
		template<typename S2, typename C2>
		Iterator(const Iterator<S2, C2> &other): chunk(other.chunk), index(other.index) { }

		S &operator*() const { return chunk->items()[index]; }
		S *operator->() const { return chunk->items()+index; }
		Iterator &operator++() { ++index; skip(); return *this; }
		Iterator operator++(int) { Iterator i = *this; ++*this; return i; }
		bool operator==(const Iterator &other) const { return chunk==other.chunk && index==other.index; }
		bool operator!=(const Iterator &other) const { return !(*this==other); }

	private:
		void skip()
		{
			while(chunk && index==chunk->size)
			{
				chunk = chunk->next;
				index = 0;
			}
		}
	};

	typedef Statement value_type;
	typedef std::size_t size_type;
	typedef Statement &reference;
	typedef const Statement &const_reference;
	typedef Iterator<Statement, Chunk> iterator;
	typedef Iterator<const Statement, Chunk> const_iterator;

private:
	// A pointer to the first chunk, or to a Root when its lowest bit is set.
	PackedWord bits;

	static const std::uint64_t ROOT = 1;

	std::uint64_t word() const { return bits.get(); }
	void set_word(std::uint64_t w) { bits.set(w); }
	Root *root() const { return (word()&ROOT) ? reinterpret_cast<Root *>(word()&~ROOT) : nullptr; }
	Chunk *first() const;
	void set_first(Chunk *);
	Chunk *last() const;
	// Takes the statement into the last chunk, or a new one.
	Statement &append(Statement &&);
	void copy_from(const StatementList &);
	void destroy_elements();

	friend class Statement;
	friend class TreeBuilder;

public:
	StatementList(): bits(0) { }
	StatementList(const StatementList &);
	StatementList(StatementList &&) noexcept;
	~StatementList();

	StatementList &operator=(const StatementList &);
	StatementList &operator=(StatementList &&) noexcept;

	size_type size() const;
	bool empty() const { return begin()==end(); }

	iterator begin() { return iterator(first(), 0); }
	iterator end() { return iterator(); }
	const_iterator begin() const { return const_iterator(first(), 0); }
	const_iterator end() const { return const_iterator(); }
	const_iterator cbegin() const { return begin(); }
	const_iterator cend() const { return end(); }

	Statement &front() { return *begin(); }
	const Statement &front() const { return *begin(); }
	Statement &back();
	const Statement &back() const;

	void push_back(const Statement &);
	void push_back(Statement &&);
	template<typename... A>
	Statement &emplace_back(A &&... a);
	void clear();

	// A copy, for code that takes blocks as lists.
	operator std::list<Statement>() const;

	// Takes over all the statements of the other list, at the end only.
	void splice(const_iterator end, StatementList &other);
	void splice(const_iterator end, std::list<Statement> &other);
};

class Statement
{
public:
	// First, so that it goes last: it may hold the storage of the tree.
	StatementList sub;
	Text keyword;
	Arguments args;
	SourceName source;
	unsigned line;
	bool valid;

	Statement();
	explicit Statement(const std::string &);
	Statement(const Statement &) = default;
	Statement(Statement &&) noexcept;
	~Statement() = default;

	Statement &operator=(const Statement &);
	Statement &operator=(Statement &&) noexcept;

	// The source name, and ":" and the line when the line is known.
	std::string get_location() const;

private:
	// Takes everything over as it is, the tree's storage included.
	void take(Statement &);

	friend class TreeBuilder;
};

template<typename... A>
Statement &StatementList::emplace_back(A &&... a)
{
	return append(Statement(std::forward<A>(a)...));
}

} // namespace DataFile
} // namespace Kov

#endif

// Builds the statement trees that the parser modes read, in bulk storage
// instead of an allocation per statement.  Storage comes in chunks that the
// trees count references to: a tree keeps the chunks it lies in, and a chunk
// that no tree keeps any more is used again for the next one, so a loader
// that drops each statement after loading it reads without allocating.
//
// Statements are built depth first: begin() opens one inside the innermost
// open statement, add() gives it arguments (all before any statement of its
// block begins), end() closes it.  Keywords and arguments are texts made by
// text().
#ifndef KOV_DATAFILE_TREE_BUILDER_H_
#define KOV_DATAFILE_TREE_BUILDER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "kov/datafile/statement.h"

namespace Kov {
namespace DataFile {

class TreeBuilder
{
private:
	struct Storage;

	struct OpenStatement
	{
		std::uint64_t keyword;
		std::uint64_t args;
		unsigned line;
		// Where its children start among the finished ones, and the chunks
		// already made of them.
		std::size_t children;
		StatementList::Chunk *first;
		StatementList::Chunk *last;
	};

	struct FinishedStatement
	{
		std::uint64_t sub;
		std::uint64_t keyword;
		std::uint64_t args;
		unsigned line;
		bool valid;
	};

	struct PendingValue
	{
		int type;
		std::uint64_t text;
	};

	SourceName source;
	Storage *current;
	// The chunk where the tree being built starts, or null between trees.
	Storage *tree_start;
	std::size_t next_size;
	// Texts of the current chunk, found again by a hash of their
	// characters: keywords and names repeat.
	std::vector<const char *> texts;
	std::vector<OpenStatement> open;
	std::vector<FinishedStatement> finished;
	std::vector<PendingValue> values;
	std::uint32_t generation;
	std::vector<std::uint32_t> text_generations;
	FinishedStatement root;

public:
	explicit TreeBuilder(const std::string &source);
	~TreeBuilder();
	TreeBuilder(const TreeBuilder &) = delete;
	TreeBuilder &operator=(const TreeBuilder &) = delete;

	// A text that lives as long as the tree being built, as the word of the
	// Text that will hold it.
	std::uint64_t text(const char *p, std::size_t n)
	{
		if(n<=Text::IN_PLACE)
			return Text::in_place_word(p, n);
		return stored_text(p, n);
	}

	// The texts of numbers: an integer's decimal digits, and characters
	// just formatted into a buffer.
	std::uint64_t integer_text(std::int64_t v)
	{
		std::uint64_t w = Text::in_place_integer_word(v);
		return w ? w : long_integer_text(v);
	}
	std::uint64_t formatted_text(const char *p, std::size_t n)
	{
		if(n<=Text::IN_PLACE)
			return Text::in_place_word_bytewise(p, n);
		return stored_text(p, n);
	}

	// A text that comes again and again (a keyword, a dictionary's
	// string), stored once for each chunk of storage it is used in.
	struct CachedText
	{
		std::uint32_t generation = 0;
		std::uint64_t word = 0;
	};
	std::uint64_t text(const char *p, std::size_t n, CachedText &cache)
	{
		if(n<=Text::IN_PLACE)
			return Text::in_place_word(p, n);
		// Between trees, starting the next may empty the chunk.
		if(tree_start && cache.generation==generation)
			return cache.word;
		cache.word = stored_text(p, n);
		cache.generation = generation;
		return cache.word;
	}

	void begin(std::uint64_t keyword, unsigned line);
	void add(int type, std::uint64_t text)
	{
		// Filled where it lies, as in begin().
		PendingValue &v = values.emplace_back();
		v.type = type;
		v.text = text;
	}
	void end();
	// An empty statement, not valid, where the input ended inside a block.
	void add_empty();

	// The tree whose top-level statement end() closed last.
	Statement take();
	// The statement that end() closed last inside another, taken out of it
	// again; it borrows from the tree and must go before the tree.
	Statement take_last();
	// Forgets the statements still open, after an error.
	void reset();

	// Gives up a tree's references to its storage.
	static void release(StatementList::Root *);

private:
	void start_tree();
	std::uint64_t stored_text(const char *, std::size_t);
	std::uint64_t long_integer_text(std::int64_t);
	void *allocate(std::size_t size, std::size_t align);
	void *allocate_in_new_storage(std::size_t size);
	Storage *new_storage(std::size_t);
	void seal_arguments()
	{
		if(!values.empty())
			store_arguments();
	}
	void store_arguments();
	// Puts the innermost open statement's children into storage once there
	// are many.
	void check_children();
	void flush_children(OpenStatement &);
	Statement make(const FinishedStatement &);
	static void unref(Storage *);
};

} // namespace DataFile
} // namespace Kov

#endif

/*
 * Keeps a statement's sub-statements in a chain of chunks, each a header followed by raw room for
 * statements built in place. A list's word is either its first chunk or a tree root whose children
 * field holds that chunk. Chunks that are not owned are never freed here; the root goes back
 * through TreeBuilder::release.
 */
#include "kov/datafile/statement.h"

#include <algorithm>
#include <new>

#include "kov/datafile/tree_builder.h"
#include "kov/strings/format.h"

namespace Kov {
namespace DataFile {

namespace {

// Chunks that a list allocates itself grow with the list, up to this many
// statements each.
const std::uint32_t MAX_OWNED_CHUNK = 1024;

// The header and room for capacity statements in one block; none is built yet, and size counts
// those that are.
StatementList::Chunk *new_chunk(std::uint32_t capacity)
{
	void *mem = ::operator new(sizeof(StatementList::Chunk)+capacity*sizeof(Statement));
	StatementList::Chunk *chunk = static_cast<StatementList::Chunk *>(mem);
	chunk->next = nullptr;
	chunk->size = 0;
	chunk->capacity = capacity;
	return chunk;
}

} // namespace

StatementList::StatementList(const StatementList &other):
	bits(0)
{
	copy_from(other);
}

StatementList::StatementList(StatementList &&other) noexcept:
	bits(0)
{
	// The word can pass over only when there is no root and every chunk is the list's own;
	// otherwise the elements are copied into one new chunk.
	bool all_owned = !other.root();
	for(Chunk *c=other.first(); c && all_owned; c=c->next)
		all_owned = c->owned();
	if(all_owned)
	{
		set_word(other.word());
		other.set_word(0);
	}
	else
		// An allocation failure here ends the program, as for a text.
		copy_from(other);
}

StatementList::~StatementList()
{
	destroy_elements();
	if(Root *r = root())
		TreeBuilder::release(r);
}

StatementList &StatementList::operator=(const StatementList &other)
{
	if(this!=&other)
	{
		StatementList copy(other);
		*this = std::move(copy);
	}
	return *this;
}

StatementList &StatementList::operator=(StatementList &&other) noexcept
{
	if(this!=&other)
	{
		StatementList moved(std::move(other));
		destroy_elements();
		set_first(moved.first());
		moved.set_word(0);
	}
	return *this;
}

StatementList::Chunk *StatementList::first() const
{
	if(Root *r = root())
		return r->children;
	return reinterpret_cast<Chunk *>(word());
}

void StatementList::set_first(Chunk *chunk)
{
	if(Root *r = root())
		r->children = chunk;
	else
		set_word(reinterpret_cast<std::uintptr_t>(chunk));
}

StatementList::Chunk *StatementList::last() const
{
	Chunk *c = first();
	while(c && c->next)
		c = c->next;
	return c;
}

StatementList::size_type StatementList::size() const
{
	size_type n = 0;
	for(Chunk *c=first(); c; c=c->next)
		n += c->size;
	return n;
}

// The last element of the last chunk that holds any.
Statement &StatementList::back()
{
	Statement *result = nullptr;
	for(Chunk *c=first(); c; c=c->next)
		if(c->size)
			result = c->items()+c->size-1;
	return *result;
}

const Statement &StatementList::back() const
{
	return const_cast<StatementList *>(this)->back();
}

void StatementList::push_back(const Statement &st)
{
	append(Statement(st));
}

void StatementList::push_back(Statement &&st)
{
	append(Statement(std::move(st)));
}

Statement &StatementList::append(Statement &&st)
{
	Chunk *tail = last();
	if(!tail || tail->size==tail->capacity)
	{
		// Each new chunk holds as many as the list already has, from 4 up to 1024: after 4, 8 and
		// 16 statements the next chunks hold 4, 8 and 16, so room doubles.
		std::uint32_t capacity = std::min<size_type>(std::max<size_type>(size(), 4), MAX_OWNED_CHUNK);
		Chunk *chunk = new_chunk(capacity);
		if(tail)
			tail->next = chunk;
		else
			set_first(chunk);
		tail = chunk;
	}
	Statement *slot = new(tail->items()+tail->size) Statement(std::move(st));
	++tail->size;
	return *slot;
}

void StatementList::copy_from(const StatementList &other)
{
	// One chunk of exactly the needed size; an empty source allocates nothing.
	size_type n = other.size();
	if(!n)
		return;
	Chunk *chunk = new_chunk(n);
	try
	{
		for(const Statement &st: other)
		{
			new(chunk->items()+chunk->size) Statement(st);
			++chunk->size;
		}
	}
	catch(...)
	{
		// The statements built so far are destroyed and the chunk freed; the list stays as it was.
		for(std::uint32_t i=0; i<chunk->size; ++i)
			chunk->items()[i].~Statement();
		::operator delete(chunk);
		throw;
	}
	set_first(chunk);
}

void StatementList::destroy_elements()
{
	Chunk *c = first();
	set_first(nullptr);
	while(c)
	{
		Chunk *next = c->next;
		for(std::uint32_t i=0; i<c->size; ++i)
			c->items()[i].~Statement();
		// Chunks that are not owned have their statements destroyed but their memory left in
		// place.
		if(c->owned())
			::operator delete(c);
		c = next;
	}
}

void StatementList::clear()
{
	destroy_elements();
}

StatementList::operator std::list<Statement>() const
{
	return std::list<Statement>(begin(), end());
}

// The position is ignored: the other list's statements are moved to the end, and it is emptied.
void StatementList::splice(const_iterator, StatementList &other)
{
	if(&other==this)
		return;
	for(Statement &st: other)
		append(std::move(st));
	other.clear();
}

void StatementList::splice(const_iterator, std::list<Statement> &other)
{
	for(Statement &st: other)
		append(std::move(st));
	other.clear();
}

Statement::Statement():
	line(0),
	valid(false)
{ }

Statement::Statement(const std::string &kw):
	keyword(kw),
	line(0),
	valid(true)
{ }

Statement::Statement(Statement &&other) noexcept:
	line(0),
	valid(false)
{
	// A statement whose list has a root is taken word for word, so the root stays tied to its
	// list.
	if(other.sub.root())
		take(other);
	else
	{
		sub = std::move(other.sub);
		keyword = std::move(other.keyword);
		args = std::move(other.args);
		source = other.source;
		line = other.line;
		valid = other.valid;
	}
}

Statement &Statement::operator=(const Statement &other)
{
	if(this!=&other)
	{
		Statement copy(other);
		*this = std::move(copy);
	}
	return *this;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
	if(this!=&other)
	{
		// Made whole before anything of this one goes: the other may lie in
		// this one's tree.
		Statement moved(std::move(other));
		// old takes this statement's words and frees them when the block ends, after the moved-in
		// words are in place.
		Statement old;
		old.take(*this);
		take(moved);
	}
	return *this;
}

void Statement::take(Statement &other)
{
	sub.set_word(other.sub.word());
	other.sub.set_word(0);
	keyword.set_word(other.keyword.word());
	other.keyword.set_word(1);
	args.set_word(other.args.word());
	other.args.set_word(0);
	source = other.source;
	line = other.line;
	valid = other.valid;
}

std::string Statement::get_location() const
{
	std::string result = source;
	if(line)
		result += (FormatString(":%d") % line).str();
	return result;
}

} // namespace DataFile
} // namespace Kov

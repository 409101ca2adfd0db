#include "kov/datafile/tree_builder.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <new>

namespace Kov {
namespace DataFile {

namespace {

const std::size_t FIRST_STORAGE = 4096;
const std::size_t MAX_STORAGE = 65536;
// A block of more statements than this goes into chunks of this many as it
// is read, so that reading it needs little more memory than its tree.
const std::size_t CHUNK_STATEMENTS = 4096;
const std::size_t TEXT_SLOTS = 256;

std::size_t text_slot(const char *p, std::size_t n)
{
	// Only called for texts of more than six characters.
	std::uint32_t head, tail;
	std::memcpy(&head, p, sizeof(head));
	std::memcpy(&tail, p+n-4, sizeof(tail));
	std::uint64_t h = (static_cast<std::uint64_t>(head)<<32|tail)^n;
	return (h*0x9E3779B97F4A7C15ULL)>>56;
}

} // namespace

// Trees and the builder count their references to a chunk; the tree's
// chunks are linked in the order they were made.
struct TreeBuilder::Storage
{
	Storage *next;
	std::atomic<std::uint32_t> refs;
	std::size_t capacity;
	std::size_t used;

	char *data() { return reinterpret_cast<char *>(this+1); }
};

inline void *TreeBuilder::allocate(std::size_t size, std::size_t align)
{
	std::size_t at = (current ? (current->used+align-1)&~(align-1) : 0);
	if(!current || at+size>current->capacity)
		return allocate_in_new_storage(size);
	current->used = at+size;
	return current->data()+at;
}

void *TreeBuilder::allocate_in_new_storage(std::size_t size)
{
	new_storage(size);
	current->used = size;
	return current->data();
}

TreeBuilder::TreeBuilder(const std::string &s):
	source(s),
	current(nullptr),
	tree_start(nullptr),
	next_size(FIRST_STORAGE),
	texts(TEXT_SLOTS),
	generation(1),
	text_generations(TEXT_SLOTS),
	root()
{ }

TreeBuilder::~TreeBuilder()
{
	reset();
	if(current)
		unref(current);
}

std::uint64_t TreeBuilder::stored_text(const char *p, std::size_t n)
{
	// The keyword of a top-level statement comes before the statement.
	if(!tree_start)
		start_tree();

	std::size_t slot = text_slot(p, n);
	if(text_generations[slot]==generation)
	{
		const char *stored = texts[slot];
		std::uint32_t size;
		std::memcpy(&size, stored, sizeof(size));
		if(size==n && !std::memcmp(stored+4, p, n))
			return reinterpret_cast<std::uintptr_t>(stored);
	}

	if(n>UINT32_MAX-8)
		throw std::bad_alloc();
	char *stored = static_cast<char *>(allocate(4+n+1, 4));
	std::uint32_t n32 = n;
	std::memcpy(stored, &n32, sizeof(n32));
	std::memcpy(stored+4, p, n);
	stored[4+n] = 0;
	// The slot is taken only once the text is in place: allocating may
	// have moved to a new chunk.
	texts[slot] = stored;
	text_generations[slot] = generation;
	return reinterpret_cast<std::uintptr_t>(stored);
}

std::uint64_t TreeBuilder::long_integer_text(std::int64_t v)
{
	char buf[24];
	return text(buf, std::to_chars(buf, buf+sizeof(buf), v).ptr-buf);
}

void TreeBuilder::begin(std::uint64_t keyword, unsigned line)
{
	if(!tree_start)
		start_tree();
	if(!open.empty())
		seal_arguments();
	// Filled where it lies: a statement made aside and copied in would be
	// read back with wider loads than it was written with, which stalls.
	OpenStatement &st = open.emplace_back();
	st.keyword = keyword;
	st.line = line;
	st.children = finished.size();
}

void TreeBuilder::start_tree()
{
	// A chunk that no tree keeps any more starts again from its beginning.
	if(current && current->refs.load(std::memory_order_acquire)==1)
	{
		current->used = 0;
		++generation;
	}
	if(!current)
		new_storage(0);
	tree_start = current;
}

void TreeBuilder::end()
{
	seal_arguments();
	OpenStatement &top = open.back();
	if(finished.size()>top.children)
		flush_children(top);
	FinishedStatement &done = (open.size()==1 ? root : finished.emplace_back());
	done.sub = reinterpret_cast<std::uintptr_t>(top.first);
	done.keyword = top.keyword;
	done.args = top.args;
	done.line = top.line;
	done.valid = true;
	open.pop_back();
	if(!open.empty())
		check_children();
}

void TreeBuilder::add_empty()
{
	seal_arguments();
	FinishedStatement &st = finished.emplace_back();
	st.keyword = Text().word();
	check_children();
}

void TreeBuilder::check_children()
{
	if(finished.size()-open.back().children>=CHUNK_STATEMENTS)
		flush_children(open.back());
}

void TreeBuilder::store_arguments()
{
	std::uint32_t n = values.size();
	char *block = static_cast<char *>(allocate(4+n*sizeof(Value), 4));
	std::memcpy(block, &n, sizeof(n));
	Value *v = reinterpret_cast<Value *>(block+4);
	for(std::uint32_t i=0; i<n; ++i)
	{
		Value *made = new(v+i) Value(values[i].type, Text());
		made->text.set_word(values[i].text);
	}
	open.back().args = reinterpret_cast<std::uintptr_t>(block);
	values.clear();
}

void TreeBuilder::flush_children(OpenStatement &parent)
{
	std::size_t count = finished.size()-parent.children;
	void *mem = allocate(sizeof(StatementList::Chunk)+count*sizeof(Statement), alignof(StatementList::Chunk));
	StatementList::Chunk *chunk = static_cast<StatementList::Chunk *>(mem);
	chunk->next = nullptr;
	chunk->size = count;
	chunk->capacity = 0;
	Statement *items = chunk->items();
	for(std::size_t i=0; i<count; ++i)
	{
		const FinishedStatement &f = finished[parent.children+i];
		Statement *st = new(items+i) Statement;
		st->sub.set_word(f.sub);
		st->keyword.set_word(f.keyword);
		st->args.set_word(f.args);
		if(f.valid)
			st->source = source;
		st->line = f.line;
		st->valid = f.valid;
	}
	if(parent.last)
		parent.last->next = chunk;
	else
		parent.first = chunk;
	parent.last = chunk;
	finished.resize(parent.children);
}

Statement TreeBuilder::take()
{
	StatementList::Root *r = static_cast<StatementList::Root *>(allocate(sizeof(StatementList::Root), alignof(StatementList::Root)));
	r->children = reinterpret_cast<StatementList::Chunk *>(root.sub);
	r->first_storage = tree_start;
	r->last_storage = current;
	// The tree takes a reference to each of its chunks; the builder keeps
	// its own to the current one only.
	for(Storage *s=tree_start; ; s=s->next)
	{
		s->refs.fetch_add(1, std::memory_order_relaxed);
		if(s==current)
			break;
	}
	for(Storage *s=tree_start; s!=current; )
	{
		Storage *next = s->next;
		unref(s);
		s = next;
	}
	tree_start = nullptr;

	Statement st;
	st.sub.set_word(reinterpret_cast<std::uintptr_t>(r)|StatementList::ROOT);
	st.keyword.set_word(root.keyword);
	st.args.set_word(root.args);
	st.source = source;
	st.line = root.line;
	st.valid = true;
	return st;
}

Statement TreeBuilder::take_last()
{
	FinishedStatement f = finished.back();
	finished.pop_back();
	Statement st;
	st.sub.set_word(f.sub);
	st.keyword.set_word(f.keyword);
	st.args.set_word(f.args);
	if(f.valid)
		st.source = source;
	st.line = f.line;
	st.valid = f.valid;
	return st;
}

void TreeBuilder::reset()
{
	// What was built so far borrows everything, so nothing needs taking
	// down but the chunks.
	open.clear();
	finished.clear();
	values.clear();
	if(tree_start)
	{
		for(Storage *s=tree_start; s!=current; )
		{
			Storage *next = s->next;
			unref(s);
			s = next;
		}
		tree_start = nullptr;
	}
}

void TreeBuilder::release(StatementList::Root *r)
{
	Storage *s = static_cast<Storage *>(r->first_storage);
	Storage *last = static_cast<Storage *>(r->last_storage);
	while(1)
	{
		Storage *next = s->next;
		bool done = (s==last);
		unref(s);
		if(done)
			break;
		s = next;
	}
}



TreeBuilder::Storage *TreeBuilder::new_storage(std::size_t wanted)
{
	std::size_t capacity = std::max(next_size-sizeof(Storage), wanted);
	next_size = std::min(next_size*2, MAX_STORAGE);
	void *mem = ::operator new(sizeof(Storage)+capacity);
	Storage *s = new(mem) Storage;
	s->next = nullptr;
	s->refs.store(1, std::memory_order_relaxed);
	s->capacity = capacity;
	s->used = 0;
	if(current)
	{
		current->next = s;
		// Between trees nothing else may need the old chunk.
		if(!tree_start)
			unref(current);
	}
	current = s;
	++generation;
	return s;
}

void TreeBuilder::unref(Storage *s)
{
	if(s->refs.fetch_sub(1, std::memory_order_acq_rel)==1)
	{
		s->~Storage();
		::operator delete(s);
	}
}

} // namespace DataFile
} // namespace Kov

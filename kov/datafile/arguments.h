// The arguments of a statement, used like a std::vector of Values, in eight
// bytes.  A parser's arguments lie in the storage of their statement tree;
// arguments that code adds or changes move to storage of their own first.
#ifndef KOV_DATAFILE_ARGUMENTS_H_
#define KOV_DATAFILE_ARGUMENTS_H_

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "kov/datafile/packed_word.h"
#include "kov/datafile/value.h"

namespace Kov {
namespace DataFile {

class Statement;
class TreeBuilder;

class Arguments
{
public:
	typedef Value value_type;
	typedef std::size_t size_type;
	typedef Value *iterator;
	typedef const Value *const_iterator;
	typedef Value &reference;
	typedef const Value &const_reference;

private:
	// A pointer to a count followed by the Values, or null when there are
	// none.  Owned storage has its lowest bit set and its capacity in the
	// word before the count.
	PackedWord bits;

	static const std::uint64_t OWNED = 1;

	std::uint64_t word() const { return bits.get(); }
	void set_word(std::uint64_t w) { bits.set(w); }
	char *block() const { return reinterpret_cast<char *>(word()&~OWNED); }
	bool owned() const { return word()&OWNED; }
	std::uint32_t capacity() const;
	// Makes room for one more, in storage of its own.
	void grow(size_type);
	void release();

	friend class Statement;
	friend class TreeBuilder;

public:
	Arguments(): bits(0) { }
	Arguments(std::initializer_list<Value> values): Arguments() { *this = values; }
	Arguments(const Arguments &);
	// Arguments lying in a tree are copied, so that they may outlive it.
	Arguments(Arguments &&) noexcept;
	~Arguments() { release(); }

	Arguments &operator=(const Arguments &);
	Arguments &operator=(Arguments &&) noexcept;
	Arguments &operator=(std::initializer_list<Value>);
	void assign(std::initializer_list<Value> values) { *this = values; }
	template<typename I>
	void assign(I first, I last)
	{
		Arguments copy;
		for(; first!=last; ++first)
			copy.emplace_back(*first);
		*this = std::move(copy);
	}

	size_type size() const
	{
		if(!block())
			return 0;
		std::uint32_t n;
		std::memcpy(&n, block(), sizeof(n));
		return n;
	}
	bool empty() const { return !size(); }

	Value *data() { return block() ? reinterpret_cast<Value *>(block()+4) : nullptr; }
	const Value *data() const { return block() ? reinterpret_cast<const Value *>(block()+4) : nullptr; }
	iterator begin() { return data(); }
	iterator end() { return data()+size(); }
	const_iterator begin() const { return data(); }
	const_iterator end() const { return data()+size(); }
	const_iterator cbegin() const { return begin(); }
	const_iterator cend() const { return end(); }

	Value &operator[](size_type i) { return data()[i]; }
	const Value &operator[](size_type i) const { return data()[i]; }
	Value &at(size_type);
	const Value &at(size_type) const;
	Value &front() { return data()[0]; }
	const Value &front() const { return data()[0]; }
	Value &back() { return data()[size()-1]; }
	const Value &back() const { return data()[size()-1]; }

	void reserve(size_type);
	void clear();
	void pop_back();
	void push_back(const Value &v) { emplace_back(v); }
	void push_back(Value &&v) { emplace_back(std::move(v)); }

	template<typename... A>
	Value &emplace_back(A &&... a)
	{
		// Made before any storage moves: the arguments may refer to it.
		Value v(std::forward<A>(a)...);
		size_type n = size();
		if(!owned() || n==capacity())
			grow(n+1);
		Value *slot = new(data()+n) Value(std::move(v));
		std::uint32_t n32 = n+1;
		std::memcpy(block(), &n32, sizeof(n32));
		return *slot;
	}

	operator std::vector<Value>() const { return std::vector<Value>(begin(), end()); }
};

} // namespace DataFile
} // namespace Kov

#endif

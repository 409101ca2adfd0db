/*
 * Gives Arguments the copy, move and storage rules of a vector while its values lie either in a
 * statement tree's storage or in storage of their own. Owned storage is one allocation holding the
 * capacity, then the count, then the Values, and the word points at the count. reserve is the only
 * place that makes such storage, and pop_back and emplace_back move borrowed values into it before
 * changing anything, so the tree's own storage keeps its count.
 */
#include "kov/datafile/arguments.h"

#include <stdexcept>

namespace Kov {
namespace DataFile {

Arguments::Arguments(const Arguments &other):
	Arguments()
{
	reserve(other.size());
	for(const Value &v: other)
		emplace_back(v);
}

Arguments::Arguments(Arguments &&other) noexcept:
	Arguments()
{
	// Owned storage is taken whole by passing the word over, which leaves the source empty.
	if(other.owned())
	{
		set_word(other.word());
		other.set_word(0);
	}
	else
	{
		// As for a text: an allocation failure here ends the program.
		reserve(other.size());
		for(const Value &v: other)
			emplace_back(v);
	}
}

Arguments &Arguments::operator=(const Arguments &other)
{
	if(this!=&other)
	{
		// The copy is made before anything here changes, so a throwing copy leaves this object as
		// it was.
		Arguments copy(other);
		*this = std::move(copy);
	}
	return *this;
}

Arguments &Arguments::operator=(Arguments &&other) noexcept
{
	if(this!=&other)
	{
		// Moving into a local first turns borrowed values into owned ones before this object's
		// values are destroyed.
		Arguments moved(std::move(other));
		release();
		set_word(moved.word());
		moved.set_word(0);
	}
	return *this;
}

Arguments &Arguments::operator=(std::initializer_list<Value> values)
{
	Arguments copy;
	copy.reserve(values.size());
	for(const Value &v: values)
		copy.emplace_back(v);
	return *this = std::move(copy);
}

std::uint32_t Arguments::capacity() const
{
	std::uint32_t c;
	std::memcpy(&c, block()-4, sizeof(c));
	return c;
}

void Arguments::grow(size_type wanted)
{
	size_type cap = (owned() ? capacity() : 0);
	// Capacity doubles from a floor of four: a full owned capacity of 4 asked for 5 gets 8.
	// Borrowed storage counts as capacity 0.
	reserve(std::max<size_type>(wanted, cap<4 ? 4 : cap*2));
}

void Arguments::reserve(size_type wanted)
{
	if(!wanted && !block())
		return;
	if(owned() && wanted<=capacity())
		return;
	// Borrowed values are never cut short, since every one of them moves across.
	if(!owned() && wanted<size())
		wanted = size();
	// Keeps the capacity within 32 bits and the byte count from overflowing.
	if(wanted>UINT32_MAX/sizeof(Value))
		throw std::length_error("too many arguments");

	char *base = static_cast<char *>(::operator new(8+wanted*sizeof(Value)));
	std::uint32_t cap = wanted;
	std::uint32_t n = size();
	std::memcpy(base, &cap, sizeof(cap));
	std::memcpy(base+4, &n, sizeof(n));
	Value *to = reinterpret_cast<Value *>(base+8);
	Value *from = data();
	std::uint32_t done = 0;
	try
	{
		// Owned values give up their texts; borrowed ones are copied.
		for(; done<n; ++done)
			new(to+done) Value(std::move(from[done]));
	}
	catch(...)
	{
		for(std::uint32_t i=0; i<done; ++i)
			to[i].~Value();
		::operator delete(base);
		throw;
	}
	release();
	// The word points past the capacity, at the count, so block() and data() read both kinds of
	// storage alike.
	set_word(reinterpret_cast<std::uintptr_t>(base+4)|OWNED);
}

Value &Arguments::at(size_type i)
{
	if(i>=size())
		throw std::out_of_range("Arguments::at");
	return data()[i];
}

const Value &Arguments::at(size_type i) const
{
	if(i>=size())
		throw std::out_of_range("Arguments::at");
	return data()[i];
}

void Arguments::clear()
{
	release();
}

void Arguments::pop_back()
{
	// Moved to owned storage first, so the count in the tree is not lowered.
	if(!owned())
		reserve(size());
	std::uint32_t n = size()-1;
	data()[n].~Value();
	std::memcpy(block(), &n, sizeof(n));
}

void Arguments::release()
{
	if(!block())
		return;
	// Values lying in a tree may still own texts that code gave them.
	Value *v = data();
	for(size_type i=0, n=size(); i<n; ++i)
		v[i].~Value();
	// Borrowed storage belongs to the tree and is not freed; block()-4 is where an owned
	// allocation starts.
	if(owned())
		::operator delete(block()-4);
	set_word(0);
}

} // namespace DataFile
} // namespace Kov

/*
 * Reads from a fixed byte range, or reads and writes a string it grows as needed. Both forms share
 * one position, which seek sets and reads and writes advance. Sizes and positions are limited to
 * what unsigned holds.
 */
#include "kov/io/memory.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "kov/core/exception.h"

namespace Kov {
namespace IO {

Memory::Memory(const char *d, unsigned s):
	data(d),
	data_size(s),
	target(nullptr),
	pos(0)
{ }

Memory::Memory(const char *b, const char *e):
	Memory(b, static_cast<unsigned>(e-b))
{ }

Memory::Memory(std::string &t):
	data(nullptr),
	data_size(0),
	target(&t),
	pos(0)
{
	// Only the string form is writable; the range form keeps Base's READ mode.
	mode = READ|WRITE;
}

unsigned Memory::size() const
{
	return target ? static_cast<unsigned>(target->size()) : data_size;
}

const char *Memory::bytes() const
{
	return target ? target->data() : data;
}

Handle Memory::get_event_handle()
{
	throw Exception("Memory doesn't support events");
}

unsigned Memory::write(const char *src, unsigned n)
{
	if(!target)
		throw InvalidState("Memory is not writable");
	if(n==0)
		return 0;
	if(static_cast<std::uint64_t>(pos)+n>UINT_MAX)
		throw InvalidParameterValue("Memory stream too large");

	// A write after seeking past the end leaves a gap that resize fills with null characters.
	if(pos+n>target->size())
		target->resize(pos+n);
	std::memcpy(&(*target)[pos], src, n);
	pos += n;
	return n;
}

unsigned Memory::read(char *dest, unsigned n)
{
	if(n==0)
		return 0;

	// pos may lie past the end after a seek, so avail is clamped to 0.
	unsigned avail = (pos<size() ? size()-pos : 0);
	if(avail==0)
	{
		eof_flag = true;
		signal_end_of_file.emit();
		return 0;
	}

	if(n>avail)
		n = avail;
	std::memcpy(dest, bytes()+pos, n);
	pos += n;
	return n;
}

unsigned Memory::seek(int offset, SeekType type)
{
	// Layers above, such as a Buffered, write out pending data before the position moves.
	signal_flush_required.emit();

	std::int64_t base;
	if(type==FROM_START)
		base = 0;
	else if(type==FROM_CURRENT)
		base = pos;
	else if(type==FROM_END)
		base = size();
	else
		throw InvalidParameterValue("Invalid seek type");

	// FROM_END with offset -4 on 10 bytes gives 6; positions past the end are accepted.
	std::int64_t p = base+offset;
	if(p<0 || p>UINT_MAX)
		throw InvalidParameterValue("Invalid seek offset");

	pos = static_cast<unsigned>(p);
	eof_flag = false;
	return pos;
}

} // namespace IO
} // namespace Kov

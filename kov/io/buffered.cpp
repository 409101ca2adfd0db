/*
 * Keeps one buffer that holds either pending output or read-ahead input, as cur_op records.
 * Switching between reading and writing through set_op first flushes the other kind. Writes gather
 * until the buffer would fill and then reach the lower stream in one call, and reads refill the
 * buffer with one lower read. Two connections follow the lower stream's flush requests and its
 * deletion, after which lower() throws.
 */
#include "kov/io/buffered.h"

#include <algorithm>
#include <cstring>

#include "kov/core/exception.h"

namespace Kov {
namespace IO {

namespace {

// memcpy must not see a null pointer, even for nothing.
void copy(char *dest, const char *src, unsigned n)
{
	if(n)
		std::memcpy(dest, src, n);
}

} // namespace

Buffered::Buffered(Base &b, unsigned size):
	below(&b),
	buf_size(size),
	buf(new char[size]),
	begin(0),
	end(0),
	cur_op(M_NONE),
	flushing(false)
{
	mode = below->get_mode();
	flush_conn = below->signal_flush_required.connect(sigc::mem_fun(this, &Buffered::flush));
	deleted_conn = below->signal_deleted.connect(sigc::mem_fun(this, &Buffered::below_deleted));
}

Buffered::~Buffered()
{
	try
	{
		// Exceptions are swallowed because one leaving a destructor would terminate the program.
		flush();
	}
	catch(...)
	{ }

	// After below_deleted the connections are already ended.
	if(below)
	{
		flush_conn.disconnect();
		deleted_conn.disconnect();
	}
}

void Buffered::below_deleted()
{
	below = nullptr;
	flush_conn.disconnect();
	deleted_conn.disconnect();
}

Base &Buffered::lower()
{
	if(!below)
		throw InvalidState("Lower stream is gone");
	return *below;
}

void Buffered::flush()
{
	// A lower stream may ask for a flush while writing out this one's data.
	if(flushing)
		return;

	if(cur_op==WRITE)
	{
		unsigned n = end-begin;
		if(!n)
			return;

		struct Guard
		{
			bool &flag;
			Guard(bool &f): flag(f) { flag = true; }
			~Guard() { flag = false; }
		} guard(flushing);

		unsigned written = lower().write(buf.get()+begin, n);
		// The buffer is emptied even after a short write, so unwritten bytes are not retried.
		begin = end = 0;
		if(written<n)
			throw Exception("Couldn't flush all data");
	}
	else if(cur_op==READ)
		begin = end = 0;
}

void Buffered::set_op(Mode op)
{
	if(op!=cur_op)
		flush();
	cur_op = op;
}

unsigned Buffered::write(const char *data, unsigned size)
{
	set_op(WRITE);

	// Never fills the buffer completely; put() may.
	if(size<buf_size-end)
	{
		copy(buf.get()+end, data, size);
		end += size;
		return size;
	}

	// With 8192 bytes and end at 8000, writing 500 flushes the 8000 and starts the buffer anew;
	// writing 9000 goes straight to the lower stream after the flush.
	flush();
	if(size<buf_size)
	{
		copy(buf.get(), data, size);
		end = size;
		return size;
	}

	return lower().write(data, size);
}

unsigned Buffered::put(char c)
{
	set_op(WRITE);

	if(end<buf_size)
	{
		buf[end++] = c;
		return 1;
	}

	// When full, write flushes and restarts the buffer with this byte.
	return write(&c, 1);
}

unsigned Buffered::read(char *dest, unsigned size)
{
	set_op(READ);

	unsigned result;
	if(size<=end-begin)
	{
		copy(dest, buf.get()+begin, size);
		begin += size;
		result = size;
	}
	else
	{
		unsigned head = end-begin;
		copy(dest, buf.get()+begin, head);
		begin = end = 0;

		unsigned rest = size-head;
		// A remainder at least a buffer long bypasses the buffer and reads straight into dest.
		if(rest>=buf_size)
			result = head+lower().read(dest+head, rest);
		else
		{
			// The min bounds a lower read that claims more than was asked; a refill smaller than
			// rest returns a short count without another read.
			unsigned n = std::min(lower().read(buf.get(), buf_size), buf_size);
			end = n;
			unsigned take = std::min(n, rest);
			copy(dest+head, buf.get(), take);
			begin = take;
			result = head+take;
		}
	}

	// End of file is reported only once the buffer is drained, even if the lower stream reached
	// its end earlier.
	eof_flag = (lower().eof() && begin==end);
	return result;
}

int Buffered::get()
{
	set_op(READ);

	if(begin<end)
		return static_cast<unsigned char>(buf[begin++]);

	char c;
	if(read(&c, 1)==0)
		return -1;
	return static_cast<unsigned char>(c);
}

bool Buffered::getline(std::string &line)
{
	set_op(READ);

	const char *start = buf.get()+begin;
	// Only a line wholly in the buffer is taken at once, and stop-start+1 also consumes the line
	// feed; otherwise Base::getline reads through get(), which refills.
	if(const void *nl = std::memchr(start, '\n', end-begin))
	{
		const char *stop = static_cast<const char *>(nl);
		line.assign(start, stop);
		begin += stop-start+1;
		return true;
	}

	return Base::getline(line);
}

Handle Buffered::get_event_handle()
{
	throw Exception("Buffered doesn't support events");
}

} // namespace IO
} // namespace Kov

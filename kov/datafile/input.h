// The byte source that the parser and both syntax readers share: bytes with
// lookahead and a line counter, carried over from one syntax to the next.
#ifndef KOV_DATAFILE_INPUT_H_
#define KOV_DATAFILE_INPUT_H_

#include <cstdint>
#include <memory>

#include "kov/io/base.h"

namespace Kov {
namespace DataFile {

class Input
{
private:
	IO::Base &stream;
	unsigned line;
	// Bytes are taken from the stream a block at a time, so that reading one
	// costs no call.  The stream is therefore read up to a block beyond the
	// last byte handed out.
	std::unique_ptr<char[]> block;
	const char *next;
	const char *end;
	// Bytes taken from the stream so far.
	std::uint64_t taken;

public:
	explicit Input(IO::Base &);

	// The next byte (0 to 255), or -1 at the end of the stream.
	int get()
	{
		if(next==end && !fill())
			return -1;
		unsigned char c = *next++;
		if(c=='\n')
			++line;
		return c;
	}

	int peek()
	{
		if(next==end && !fill())
			return -1;
		return static_cast<unsigned char>(*next);
	}

	// Up to size bytes, fewer only at the end of the stream.
	unsigned read(char *, unsigned size);

	// For scanners that read the block in place: the bytes not handed out
	// yet, which get() or peek() refill when none are left, and how far the
	// scanner went, with the line feeds it passed.
	const char *scan_begin() const { return next; }
	const char *scan_end() const { return end; }
	void scanned(const char *p, unsigned lines)
	{
		next = p;
		line += lines;
	}

	// Whether more bytes may come; false only once a read has met the end.
	bool good() const { return next!=end || !stream.eof(); }

	unsigned get_line() const { return line; }

	// How many bytes have been handed out.
	std::uint64_t get_offset() const { return taken-(end-next); }

private:
	// False when the stream had nothing more.
	bool fill();
};

} // namespace DataFile
} // namespace Kov

#endif

// The byte source that the parser and both syntax readers share: one byte of
// lookahead and a line counter, carried over from one syntax to the next.
#ifndef KOV_DATAFILE_INPUT_H_
#define KOV_DATAFILE_INPUT_H_

#include "kov/io/base.h"

namespace Kov {
namespace DataFile {

class Input
{
private:
	IO::Base &stream;
	unsigned line;
	int lookahead;

public:
	explicit Input(IO::Base &);

	// The next byte (0 to 255), or -1 at the end of the stream.
	int get()
	{
		int c = lookahead;
		lookahead = -1;
		if(c<0)
			c = stream.get();
		if(c=='\n')
			++line;
		return c;
	}

	int peek()
	{
		if(lookahead<0)
			lookahead = stream.get();
		return lookahead;
	}

	// Up to size bytes, fewer only at the end of the stream.
	unsigned read(char *, unsigned size);

	// Whether more bytes may come; false only once a read has met the end.
	bool good() const { return lookahead>=0 || !stream.eof(); }

	unsigned get_line() const { return line; }
};

} // namespace DataFile
} // namespace Kov

#endif

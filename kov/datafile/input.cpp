#include "kov/datafile/input.h"

#include <algorithm>

namespace Kov {
namespace DataFile {

Input::Input(IO::Base &s):
	stream(s),
	line(1),
	lookahead(-1)
{ }

unsigned Input::read(char *data, unsigned size)
{
	unsigned done = 0;
	if(size && lookahead>=0)
	{
		data[done++] = lookahead;
		lookahead = -1;
	}
	// The stream may hand out less than asked before its end.
	while(done<size)
	{
		unsigned n = stream.read(data+done, size-done);
		if(!n)
			break;
		done += n;
	}
	line += std::count(data, data+done, '\n');
	return done;
}

} // namespace DataFile
} // namespace Kov

#include "kov/datafile/input.h"

#include <algorithm>
#include <cstring>

namespace Kov {
namespace DataFile {

namespace {

const unsigned BLOCK_SIZE = 8192;

} // namespace

Input::Input(IO::Base &s):
	stream(s),
	line(1),
	block(new char[BLOCK_SIZE]),
	next(block.get()),
	end(block.get()),
	taken(0)
{ }

bool Input::fill()
{
	unsigned n = stream.read(block.get(), BLOCK_SIZE);
	next = block.get();
	end = next+n;
	taken += n;
	return n>0;
}

unsigned Input::read(char *data, unsigned size)
{
	unsigned done = 0;
	while(done<size)
	{
		if(next==end)
		{
			// Large reads go past the block.  The stream may hand out less
			// than asked before its end.
			if(size-done>=BLOCK_SIZE)
			{
				unsigned n = stream.read(data+done, size-done);
				if(!n)
					break;
				done += n;
				taken += n;
				continue;
			}
			if(!fill())
				break;
		}
		unsigned n = std::min<std::size_t>(size-done, end-next);
		std::memcpy(data+done, next, n);
		next += n;
		done += n;
	}
	line += std::count(data, data+done, '\n');
	return done;
}

} // namespace DataFile
} // namespace Kov

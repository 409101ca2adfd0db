// Path parsing and iteration over any text: the normal form is stable, and
// iteration agrees both ways with size().
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kov/fs/path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	using Kov::FS::Path;

	std::string text(reinterpret_cast<const char *>(data), size);
	std::string::size_type half = text.find('|');
	Path p(text.substr(0, half));
	if(Path(p.str()).str()!=p.str() || Path(p.native()).str()!=p.str())
		std::abort();

	std::vector<std::string> forward(p.begin(), p.end());
	if(forward.size()!=p.size())
		std::abort();
	Path::Iterator i = p.end();
	for(std::size_t n=forward.size(); n-->0; )
		if(*--i!=forward[n])
			std::abort();
	if(i!=p.begin())
		std::abort();

	if(half!=std::string::npos)
	{
		Path joined = p/Path(text.substr(half+1));
		if(Path(joined.str()).str()!=joined.str())
			std::abort();
		joined.subpath(size%4, size%3);
	}
	return 0;
}

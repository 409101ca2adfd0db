// Feeds arbitrary bytes to the data-file parser, starting in the text syntax
// (a "__bin" in the input reaches the binary reader too).
#include <cstddef>
#include <cstdint>

#include "kov/core/exception.h"
#include "kov/datafile/parser.h"
#include "kov/io/memory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	Kov::IO::Memory mem(reinterpret_cast<const char *>(data), static_cast<unsigned>(size));
	Kov::DataFile::Parser parser(mem, "fuzz.data");
	try
	{
		while(parser)
			parser.parse();
	}
	catch(const Kov::Exception &)
	{ }
	return 0;
}

// Feeds arbitrary bytes to the data-file parser as a binary section, the way
// a level file holds its statements.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kov/core/exception.h"
#include "kov/datafile/parser.h"
#include "kov/io/memory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	std::string input = "__bin;\n";
	input.append(reinterpret_cast<const char *>(data), size);
	Kov::IO::Memory mem(input.data(), static_cast<unsigned>(input.size()));
	Kov::DataFile::Parser parser(mem, "fuzz.level");
	try
	{
		while(parser)
			parser.parse();
	}
	catch(const Kov::Exception &)
	{ }
	return 0;
}

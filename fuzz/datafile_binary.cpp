// Feeds arbitrary bytes to the data-file parser as a binary section, the way
// a level file holds its statements, and writes what it read back in the
// binary syntax.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datafile_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	FuzzRoundTrip::check("__bin;\n"+std::string(reinterpret_cast<const char *>(data), size), true);
	return 0;
}

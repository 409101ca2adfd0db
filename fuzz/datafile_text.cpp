// Feeds arbitrary bytes to the data-file parser, starting in the text syntax
// (a "__bin" in the input reaches the binary reader too), and writes what it
// read back in the text syntax.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datafile_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	FuzzRoundTrip::check(std::string(reinterpret_cast<const char *>(data), size), false);
	return 0;
}

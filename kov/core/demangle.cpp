/*
 * Turns a mangled name into readable form with the C++ ABI demangler; on any failure the input
 * comes back unchanged.
 */
#include "kov/core/demangle.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Kov {
namespace Debug {

std::string demangle(const std::string &name)
{
	int status = 0;
	char *result = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
	if(status!=0 || !result)
	{
		std::free(result);
		return name;
	}
	std::string readable(result);
	std::free(result);
	return readable;
}

} // namespace Debug
} // namespace Kov

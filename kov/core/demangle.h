// Readable form of compiler-generated type names, for error reports.
#ifndef KOV_CORE_DEMANGLE_H_
#define KOV_CORE_DEMANGLE_H_

#include <string>

namespace Kov {
namespace Debug {

std::string demangle(const std::string &);

} // namespace Debug
} // namespace Kov

#endif

// Removing and renaming files, taking file names apart, and two path
// utilities.
#ifndef KOV_FS_UTILS_H_
#define KOV_FS_UTILS_H_

#include <string>

#include "kov/fs/path.h"

namespace Kov {
namespace FS {

void unlink(const Path &);
// Replaces an existing file of the new name in one step, as the system's
// rename does.  Throws SystemError "rename failed".
void rename(const Path &from, const Path &to);

// All components but the last.
Path dirname(const Path &);
// The last component.
std::string basename(const Path &);
// The name before its last '.', or the whole name.
std::string basepart(const std::string &);
// The name from its last '.' on, or "".
std::string extpart(const std::string &);

// The path as seen from base; components compare case-sensitively.
Path relative(const Path &path, const Path &base);
// The path with each component's letter case as the disk has it, as far as
// a matching name is found.
Path fix_case(const Path &);

} // namespace FS
} // namespace Kov

#endif

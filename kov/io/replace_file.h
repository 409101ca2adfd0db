// Saving a file so that a crash, a kill or a full disk at any moment leaves
// either the whole old content or the whole new one, never a torn file.
#ifndef KOV_IO_REPLACE_FILE_H_
#define KOV_IO_REPLACE_FILE_H_

#include <functional>

#include "kov/fs/path.h"
#include "kov/io/base.h"

namespace Kov {
namespace IO {

// Calls write with a buffered stream over a new temporary file in the
// target's folder, makes the file durable and renames it over the target.
// On any failure, the callback's own exceptions included, the temporary file
// is removed, the target is left as it was and the exception is rethrown.
// Only a failure to sync the folder after the rename is reported with the
// new content already in place.
void replace_file(const FS::Path &target, const std::function<void(Base &)> &write);

} // namespace IO
} // namespace Kov

#endif

/*
 * Renames a file through the C library's rename, turning a failure into a SystemError carrying
 * errno.
 */
#include "kov/fs/utils.h"

#include <cerrno>
#include <cstdio>

#include "kov/core/exception.h"

namespace Kov {
namespace FS {

void rename(const Path &from, const Path &to)
{
	if(::rename(from.native().c_str(), to.native().c_str())==-1)
		throw SystemError("rename failed", errno);
}

} // namespace FS
} // namespace Kov

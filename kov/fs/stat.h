// File status: what kind of file a path names, and whether it is there.
#ifndef KOV_FS_STAT_H_
#define KOV_FS_STAT_H_

#include <cstdint>

#include "kov/core/time_stamp.h"
#include "kov/fs/path.h"

namespace Kov {
namespace FS {

struct Stat
{
	enum Type
	{
		OTHER,
		REGULAR,
		DIRECTORY
	};

	Type type = OTHER;
	std::uint64_t size = 0;
	Time::TimeStamp modify_time;
};

// Symbolic links are followed.  Throws SystemError "stat failed".
Stat stat(const Path &);
// 0 on success; -1 with errno set on failure.
int try_stat(const Path &, Stat &);

bool exists(const Path &);
bool is_dir(const Path &);
bool is_reg(const Path &);

} // namespace FS
} // namespace Kov

#endif

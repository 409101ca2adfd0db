/*
 * Fills a Stat from POSIX stat, which follows symbolic links; try_stat reports failure by its
 * return value while stat throws, and the yes-or-no checks treat a failure as false.
 */
#include "kov/fs/stat.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "kov/core/exception.h"

namespace Kov {
namespace FS {

int try_stat(const Path &path, Stat &result)
{
	struct ::stat st;
	if(::stat(path.native().c_str(), &st)==-1)
		return -1;

	if(S_ISREG(st.st_mode))
		result.type = Stat::REGULAR;
	else if(S_ISDIR(st.st_mode))
		result.type = Stat::DIRECTORY;
	else
		result.type = Stat::OTHER;
	result.size = st.st_size;
	// Seconds and nanoseconds become microseconds: 3 s and 250000 ns give 3000250.
	result.modify_time = Time::TimeStamp(static_cast<std::int64_t>(st.st_mtim.tv_sec)*1000000+st.st_mtim.tv_nsec/1000);
	return 0;
}

Stat stat(const Path &path)
{
	Stat result;
	if(try_stat(path, result)==-1)
		throw SystemError("stat failed", errno);
	return result;
}

bool exists(const Path &path)
{
	return ::access(path.native().c_str(), F_OK)==0;
}

bool is_dir(const Path &path)
{
	Stat st;
	return try_stat(path, st)==0 && st.type==Stat::DIRECTORY;
}

bool is_reg(const Path &path)
{
	Stat st;
	return try_stat(path, st)==0 && st.type==Stat::REGULAR;
}

} // namespace FS
} // namespace Kov

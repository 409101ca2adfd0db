/*
 * mkpath walks the path one component at a time and stats each prefix in turn, creating only the
 * ones that are reported missing. list_files is list_filtered with an empty pattern.
 */
#include "kov/fs/dir.h"

#include <cerrno>

#include "kov/core/exception.h"
#include "kov/fs/stat.h"

namespace Kov {
namespace FS {

void mkpath(const Path &path, int mode)
{
	Path cur;
	for(Path::Iterator i=path.begin(); i!=path.end(); ++i)
	{
		// For "/a/b" the prefix goes "\\", "\\a", "\\a\\b", since components are kept with
		// backslashes.
		cur /= Path(*i);
		// A lone root or drive is always there.
		if(cur.size()==1 && cur.is_absolute())
			continue;

		Stat st;
		if(try_stat(cur, st)==0)
		{
			if(st.type!=Stat::DIRECTORY)
				throw Exception("A component exists and is not a directory");
		}
		else if(errno==ENOENT)
			mkdir(cur, mode);
		else
			throw SystemError("stat failed", errno);
	}
}

std::list<std::string> list_files(const Path &dir)
{
	return list_filtered(dir, std::string());
}

} // namespace FS
} // namespace Kov

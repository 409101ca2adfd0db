#include "kov/io/replace_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "kov/core/exception.h"
#include "kov/fs/utils.h"
#include "kov/io/buffered.h"
#include "kov/io/file.h"

namespace Kov {
namespace IO {

namespace {

std::string native_folder(const FS::Path &folder)
{
	return folder.empty() ? std::string(".") : folder.native();
}

// A name nobody else holds, created empty.  Savers of the same target in
// other threads or processes get names of their own, so none removes
// another's file.
FS::Path create_temporary(const FS::Path &target)
{
	static std::atomic<unsigned> counter(0);
	FS::Path folder = FS::dirname(target);
	std::string stem = "."+FS::basename(target)+"."+std::to_string(::getpid())+"-";
	unsigned salt = std::chrono::steady_clock::now().time_since_epoch().count()&0xFFFF;
	int err = EEXIST;
	for(unsigned attempt=0; attempt<100 && err==EEXIST; ++attempt)
	{
		FS::Path temp = folder/FS::Path(stem+std::to_string(salt+counter++)+".tmp");
		int fd;
		do
			fd = ::open(temp.native().c_str(), O_WRONLY|O_CREAT|O_EXCL|O_CLOEXEC, 0666);
		while(fd<0 && errno==EINTR);
		if(fd>=0)
		{
			::close(fd);
			return temp;
		}
		err = errno;
	}
	throw SystemError("Can't create a temporary file for '"+target.str()+"'", err);
}

// Makes the rename itself durable.
void sync_folder(const FS::Path &folder)
{
	int fd = ::open(native_folder(folder).c_str(), O_RDONLY|O_DIRECTORY|O_CLOEXEC);
	if(fd<0)
		throw SystemError("Sync failed", errno);
	int err = (::fsync(fd)<0 ? errno : 0);
	::close(fd);
	if(err)
		throw SystemError("Sync failed", err);
}

} // namespace

void replace_file(const FS::Path &target, const std::function<void(Base &)> &write)
{
	FS::Path temp = create_temporary(target);
	try
	{
		File file(temp.str(), WRITE, C_NONE);
		{
			Buffered out(file);
			write(out);
			out.flush();
		}
		file.sync();
		file.close();
		FS::rename(temp, target);
	}
	catch(...)
	{
		::unlink(temp.native().c_str());
		throw;
	}
	sync_folder(FS::dirname(target));
}

} // namespace IO
} // namespace Kov

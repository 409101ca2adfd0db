#include "kov/io/file.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kov/fs/path.h"

namespace Kov {
namespace IO {

namespace {

bool folder_exists(const FS::Path &path)
{
	if(path.size()==0)
		return true;
	std::string dir = path.subpath(0, path.size()-1).native();
	if(dir.empty())
		dir = ".";
	struct stat st;
	return ::stat(dir.c_str(), &st)==0 && S_ISDIR(st.st_mode);
}

} // namespace

File::File(const std::string &name, Mode m, CreateMode create_mode):
	fd(-1)
{
	if(!(m&(READ|WRITE)))
		throw InvalidParameterValue("Invalid read/write mode");
	if(create_mode&~(CREATE|TRUNCATE))
		throw InvalidParameterValue("Invalid create mode");

	mode = m;

	// Reading ignores the create mode, since readers pass the same one as
	// writers.  A file opened for both is opened for both.
	int flags = O_CLOEXEC;
	bool truncate = false;
	if(m&WRITE)
	{
		flags |= ((m&READ) ? O_RDWR : O_WRONLY);
		if(create_mode&CREATE)
			flags |= O_CREAT;
		truncate = (create_mode&TRUNCATE);
	}
	else
		flags |= O_RDONLY;

	FS::Path path(name);
	std::string native = path.native();
	do
		fd = ::open(native.c_str(), flags, 0666);
	while(fd<0 && errno==EINTR);

	std::string open_error = "Can't open file '"+name+"'";
	if(fd<0)
	{
		int err = errno;
		if(err==ENOENT && folder_exists(path))
			throw FileNotFound(name);
		throw SystemError(open_error, err);
	}

	int err = 0;
	struct stat st;
	if(fstat(fd, &st)<0)
		err = errno;
	else if(S_ISDIR(st.st_mode))
		err = EISDIR;
	// Readers share a file (two copies of the game reading one data pack);
	// a writer has it alone.  The lock is taken before truncating, so that a
	// refused opening leaves the file alone.
	else if(flock(fd, ((m&WRITE) ? LOCK_EX : LOCK_SH)|LOCK_NB)<0)
		err = errno;
	else if(truncate && ftruncate(fd, 0)<0)
		err = errno;
	if(err)
	{
		::close(fd);
		fd = -1;
		throw SystemError(open_error, err);
	}

	set_events(INPUT);
}

File::~File()
{
	do_close(true);
}

void File::close()
{
	do_close(false);
}

void File::do_close(bool in_destructor)
{
	if(fd<0)
		return;

	set_events(E_NONE);
	if(in_destructor)
	{
		// A buffer above that cannot write out its data has nobody to tell
		// from here; the descriptor must not leak either way.
		try
		{
			signal_flush_required.emit();
		}
		catch(...)
		{ }
	}
	else
		signal_flush_required.emit();

	::close(fd);
	fd = -1;
	signal_closing.emit();
}

void File::check_access(Mode m) const
{
	if(fd<0)
		throw InvalidState("File is not open");
	if((m&READ) && !(mode&READ))
		throw InvalidState("File is not readable");
	if((m&WRITE) && !(mode&WRITE))
		throw InvalidState("File is not writable");
}

void File::set_block(bool b)
{
	check_access(M_NONE);
	if(b)
		mode = mode|M_BLOCK;
	else
		mode = mode&~M_BLOCK;
}

unsigned File::write(const char *data, unsigned size)
{
	check_access(WRITE);
	if(size==0)
		return 0;

	if(mode&APPEND)
		seek(0, FROM_END);

	// A short write would silently drop the rest of a save.
	unsigned done = 0;
	while(done<size)
	{
		ssize_t n = ::write(fd, data+done, size-done);
		if(n<0)
		{
			if(errno==EINTR)
				continue;
			throw SystemError("Writing to file failed", errno);
		}
		if(n==0)
			break;
		done += n;
	}
	return done;
}

unsigned File::read(char *buffer, unsigned size)
{
	check_access(READ);
	if(size==0)
		return 0;

	ssize_t n;
	do
		n = ::read(fd, buffer, size);
	while(n<0 && errno==EINTR);
	if(n<0)
		throw SystemError("Reading from file failed", errno);

	if(n==0)
	{
		eof_flag = true;
		signal_end_of_file.emit();
	}
	return n;
}

void File::sync()
{
	if(fd<0)
		return;
	if(fsync(fd)<0)
		throw SystemError("Sync failed", errno);
}

unsigned File::seek(int offset, SeekType type)
{
	check_access(M_NONE);
	signal_flush_required.emit();

	int whence;
	if(type==FROM_START)
		whence = SEEK_SET;
	else if(type==FROM_CURRENT)
		whence = SEEK_CUR;
	else if(type==FROM_END)
		whence = SEEK_END;
	else
		throw InvalidParameterValue("Invalid seek type");

	off_t pos = lseek(fd, offset, whence);
	if(pos<0)
		throw SystemError("Seek failed", errno);
	// Positions are 32-bit; a larger one cannot be reported truthfully.
	if(pos>UINT_MAX)
		throw SystemError("Seek failed", EOVERFLOW);

	eof_flag = false;
	return pos;
}

unsigned File::tell() const
{
	check_access(M_NONE);
	off_t pos = lseek(fd, 0, SEEK_CUR);
	if(pos<0)
		throw SystemError("Tell failed", errno);
	if(pos>UINT_MAX)
		throw SystemError("Tell failed", EOVERFLOW);
	return pos;
}

} // namespace IO
} // namespace Kov

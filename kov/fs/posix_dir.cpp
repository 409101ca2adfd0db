/*
 * Carries out folder operations on a POSIX system: each takes a Path, converts it with native()
 * and passes it to the matching system call, turning a -1 result into a SystemError that carries
 * errno. read_dir lists a folder's names for list_filtered and for the recursive remove_tree,
 * which rmdirs uses unless the path is itself a symbolic link. The data and home folder lookups
 * fall back to the current folder when the environment gives nothing usable.
 */
#include "kov/fs/dir.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "kov/core/exception.h"
#include "kov/fs/utils.h"
#include "kov/strings/regex.h"

namespace Kov {
namespace FS {

namespace {

// Lets unique_ptr close the folder handle on every way out of read_dir, including an exception
// thrown while adding a name.
struct DirCloser
{
	void operator()(DIR *d) const { ::closedir(d); }
};

// Names in a folder given in the system's form, without "." and "..".
std::list<std::string> read_dir(const std::string &native)
{
	std::list<std::string> names;
	std::unique_ptr<DIR, DirCloser> dir(::opendir(native.c_str()));
	// A folder that cannot be opened reads as empty, with no error raised.
	if(!dir)
		return names;
	while(const dirent *entry = ::readdir(dir.get()))
	{
		std::string name = entry->d_name;
		if(name!="." && name!="..")
			names.push_back(name);
	}
	return names;
}

// Works on the system's form of the path throughout: a name holding a
// backslash must not turn into a path leading elsewhere.
void remove_tree(const std::string &native)
{
	for(const std::string &name: read_dir(native))
	{
		std::string path = native+'/'+name;
		struct ::stat st;
		// lstat rather than stat, so a symbolic link to a folder is unlinked itself and its
		// target's contents are left in place.
		if(::lstat(path.c_str(), &st)==-1)
			throw SystemError("stat failed", errno);
		if(S_ISDIR(st.st_mode))
			remove_tree(path);
		else if(::unlink(path.c_str())==-1)
			throw SystemError("unlink failed", errno);
	}
	// Runs only after every entry below has been removed, since rmdir takes empty folders alone.
	if(::rmdir(native.c_str())==-1)
		throw SystemError("rmdir failed", errno);
}

} // namespace

Path get_user_data_dir(const std::string &app)
{
	const char *data_home = std::getenv("XDG_DATA_HOME");
	// XDG_DATA_HOME counts only when it is an absolute path; otherwise HOME/.local/share is used,
	// and with no HOME the current folder.
	if(data_home && data_home[0]=='/')
		return Path(data_home)/Path(app);
	const char *home = std::getenv("HOME");
	if(home && home[0])
		return Path(home)/Path(".local")/Path("share")/Path(app);
	return Path(".");
}

Path get_home_dir()
{
	const char *home = std::getenv("HOME");
	if(home && home[0])
		return Path(home);
	return Path(".");
}

Path getcwd()
{
	std::vector<char> buffer(1024);
	while(!::getcwd(buffer.data(), buffer.size()))
	{
		if(errno!=ERANGE)
			throw SystemError("getcwd failed", errno);
		// Each ERANGE doubles the buffer, 1024 then 2048 then 4096 bytes and so on, until the path
		// fits.
		buffer.resize(buffer.size()*2);
	}
	return Path(buffer.data());
}

void chdir(const Path &path)
{
	if(::chdir(path.native().c_str())==-1)
		throw SystemError("chdir failed", errno);
}

void mkdir(const Path &path, int mode)
{
	if(::mkdir(path.native().c_str(), mode)==-1)
		throw SystemError("mkdir failed", errno);
}

void rmdir(const Path &path)
{
	if(::rmdir(path.native().c_str())==-1)
		throw SystemError("rmdir failed", errno);
}

void rmdirs(const Path &dir)
{
	std::string native = dir.native();
	struct ::stat st;
	if(::lstat(native.c_str(), &st)==0 && S_ISLNK(st.st_mode))
		unlink(dir);
	else
		remove_tree(native);
}

std::list<std::string> list_filtered(const Path &dir, const std::string &filter)
{
	Regex regex(filter);
	std::list<std::string> names = read_dir(dir.native());
	names.remove_if([&regex](const std::string &name) { return !regex.match(name); });
	return names;
}

void unlink(const Path &path)
{
	if(::unlink(path.native().c_str())==-1)
		throw SystemError("unlink failed", errno);
}

} // namespace FS
} // namespace Kov

/*
 * Tests the Kov::FS layer against real folders: listing, making and removing trees, status checks,
 * system-call errors, rename, the current folder, name parts and case fixing. Each test works in
 * its own TempDir. EnvVar and InDir change process-wide state (the environment and the current
 * folder) only for their scope and put it back in their destructors. Errors are compared as whole
 * strings through error_text, so each expectation pins both the failing call's name and the
 * system's error text. The expected strings show str() giving backslashes and native() giving
 * slashes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "kov/core/exception.h"
#include "kov/fs/dir.h"
#include "kov/fs/stat.h"
#include "kov/fs/utils.h"
#include "tests/error_text.h"
#include "tests/io/temp_dir.h"

using namespace Kov;
using namespace Kov::FS;

namespace {

// Taken by value and sorted, because nothing here relies on the order in which list_filtered and
// list_files return names.
std::list<std::string> sorted(std::list<std::string> names)
{
	names.sort();
	return names;
}

// Sets an environment variable for the life of the object (unsets it for a
// null value) and puts the old value back afterwards.
class EnvVar
{
private:
	std::string name;
	// Whether the variable existed at all, as distinct from being set to an empty value; the
	// destructor unsets it rather than setting it empty when it was absent.
	bool had;
	std::string old;

public:
	EnvVar(const char *n, const char *value):
		name(n)
	{
		// The old value is copied before setenv or unsetenv, since those calls may invalidate the
		// pointer that getenv returned.
		const char *v = std::getenv(n);
		had = v;
		if(v)
			old = v;
		if(value)
			setenv(n, value, 1);
		else
			unsetenv(n);
	}
	~EnvVar()
	{
		if(had)
			setenv(name.c_str(), old.c_str(), 1);
		else
			unsetenv(name.c_str());
	}
};

// Works inside a folder and returns to the old current folder afterwards.
class InDir
{
private:
	std::string old;

public:
	// The old folder is read before changing, so a chdir that throws leaves the current folder as
	// it was and no destructor runs.
	explicit InDir(const std::string &dir):
		old(FS::getcwd().native())
	{
		FS::chdir(dir);
	}
	~InDir()
	{
		// The raw call is used because a destructor must not throw; the process aborts rather than
		// letting later tests resolve relative paths against the wrong folder.
		if(::chdir(old.c_str())!=0)
			std::abort();
	}
};

} // namespace

TEST(FileSystem, ListFiltered)
{
	TempDir tmp;
	tmp.write("x.data", "");
	tmp.write("y.data.bak", "");
	tmp.write("notes.txt", "");
	FS::mkdir(tmp/"z.data", 0755);

	typedef std::list<std::string> L;
	// The anchored pattern keeps x.data and the folder z.data but drops y.data.bak, so folders are
	// listed along with files.
	EXPECT_EQ((L{ "x.data", "z.data" }), sorted(list_filtered(tmp.str(), "\\.data$")));
	EXPECT_EQ((L{ "notes.txt", "x.data", "y.data.bak", "z.data" }), sorted(list_files(tmp.str())));
	// An empty folder, a missing path and a regular file all give an empty list rather than an
	// error.
	EXPECT_EQ(L{}, list_files(tmp/"z.data"));
	EXPECT_EQ(L{}, list_files(tmp/"missing"));
	EXPECT_EQ(L{}, list_files(tmp/"x.data"));
	// The pattern is checked before the folder is looked at.
	EXPECT_EQ("Unmatched '['", error_text<InvalidParameterValue>([&] { list_filtered(tmp/"missing", "["); }));
}

TEST(FileSystem, Mkpath)
{
	TempDir tmp;
	Path base(tmp.str());
	mkpath(base/"a"/"b"/"c", 0755);
	EXPECT_TRUE(is_dir(base/"a"/"b"/"c"));
	// Existing folders are fine, also all of them.
	mkpath(base/"a"/"d", 0755);
	// Running it a second time on the same path must not throw.
	mkpath(base/"a"/"d", 0755);
	EXPECT_TRUE(is_dir(base/"a"/"d"));

	tmp.write("a/file", "");
	EXPECT_EQ("A component exists and is not a directory",
		error_text<Exception>([&] { mkpath(base/"a"/"file"/"c", 0755); }));
	// A failed mkpath leaves nothing behind under the file.
	EXPECT_FALSE(exists(base/"a"/"file"/"c"));

	{
		InDir in(tmp.str());
		// The relative path resolves against the folder InDir entered; the block ends before the
		// check, which uses the absolute base.
		mkpath(Path("r/s"), 0755);
	}
	EXPECT_TRUE(is_dir(base/"r"/"s"));

	// A status failure other than a missing folder is not taken for one.
	EXPECT_EQ("stat failed: File name too long",
		error_text<SystemError>([&] { mkpath(base/"a"/std::string(300, 'n')/"c", 0755); }));
}

TEST(FileSystem, UserFolders)
{
	{
		EnvVar xdg("XDG_DATA_HOME", "/tmp/xdg-data");
		EnvVar home("HOME", "/home/player");
		EXPECT_EQ("/tmp/xdg-data/kalvoro", get_user_data_dir("kalvoro").native());
		EXPECT_EQ("/home/player", get_home_dir().native());
	}
	// Unset, empty and relative values are each rejected and fall back to HOME/.local/share.
	static const char *const not_absolute[] = { nullptr, "", "relative/data" };
	for(const char *value: not_absolute)
	{
		EnvVar xdg("XDG_DATA_HOME", value);
		EnvVar home("HOME", "/home/player");
		EXPECT_EQ("/home/player/.local/share/kalvoro", get_user_data_dir("kalvoro").native()) << (value ? value : "unset");
	}
	{
		EnvVar xdg("XDG_DATA_HOME", nullptr);
		EnvVar home("HOME", nullptr);
		// With neither variable set, both folders are "." and joining gives the bare name "conf",
		// with no "./" in front.
		EXPECT_EQ(".", get_user_data_dir("kalvoro").str());
		EXPECT_EQ(".", get_home_dir().str());
		EXPECT_EQ("conf", (get_user_data_dir("kalvoro")/Path("conf")).str());
	}
}

TEST(FileSystem, Rmdirs)
{
	TempDir tmp;
	Path base(tmp.str());
	mkpath(base/"tree"/"a"/"b", 0755);
	tmp.write("tree/top.txt", "x");
	tmp.write("tree/a/b/deep.txt", "x");
	mkpath(base/"outside", 0755);
	tmp.write("outside/keep.txt", "keep");
	tmp.write("victim", "keep");

	// A link to a folder, a link to a file and a dangling link: rmdirs has to remove each link
	// itself and never follow it.
	ASSERT_EQ(0, ::symlink((tmp/"outside").c_str(), (tmp/"tree/a/to_dir").c_str()));
	ASSERT_EQ(0, ::symlink((tmp/"victim").c_str(), (tmp/"tree/to_file").c_str()));
	ASSERT_EQ(0, ::symlink((tmp/"nowhere").c_str(), (tmp/"tree/dangling").c_str()));
	// On this system a backslash is an ordinary byte of a name.
	tmp.write("tree/..\\victim", "x");

	rmdirs(base/"tree");
	EXPECT_FALSE(exists(base/"tree"));
	// Unchanged contents show that neither to_dir nor to_file was followed, and that the file
	// named "..\victim" inside the tree was removed without touching victim.
	EXPECT_EQ("keep", tmp.read("outside/keep.txt"));
	EXPECT_EQ("keep", tmp.read("victim"));

	// A link handed over itself is removed, not what it points to.
	ASSERT_EQ(0, ::symlink((tmp/"outside").c_str(), (tmp/"link").c_str()));
	rmdirs(base/"link");
	EXPECT_EQ("keep", tmp.read("outside/keep.txt"));
	struct ::stat st;
	// lstat does not follow links, so -1 here shows the link itself is gone.
	EXPECT_EQ(-1, ::lstat((tmp/"link").c_str(), &st));

	// The tree is already gone, so the rmdir step reports a missing folder.
	EXPECT_EQ("rmdir failed: No such file or directory", error_text<SystemError>([&] { rmdirs(base/"tree"); }));
}

TEST(FileSystem, StatusAndErrors)
{
	TempDir tmp;
	Path base(tmp.str());
	tmp.write("file", "12345");

	Stat st = FS::stat(base/"file");
	EXPECT_EQ(Stat::REGULAR, st.type);
	EXPECT_EQ(5u, st.size);
	EXPECT_TRUE(st.modify_time);
	EXPECT_EQ(Stat::DIRECTORY, FS::stat(base).type);
	// A character device counts as OTHER.
	EXPECT_EQ(Stat::OTHER, FS::stat(Path("/dev/null")).type);
	// try_stat reports failure through its result and errno instead of throwing.
	EXPECT_EQ(-1, try_stat(base/"missing", st));
	EXPECT_EQ(ENOENT, errno);

	EXPECT_TRUE(exists(base));
	EXPECT_TRUE(exists(base/"file"));
	EXPECT_FALSE(exists(base/"missing"));
	EXPECT_TRUE(is_dir(base));
	EXPECT_FALSE(is_dir(base/"file"));
	EXPECT_FALSE(is_dir(base/"missing"));
	EXPECT_TRUE(is_reg(base/"file"));
	EXPECT_FALSE(is_reg(base));
	EXPECT_FALSE(is_reg(base/"missing"));

	FS::mkdir(base/"dir", 0755);
	tmp.write("dir/x", "");
	const struct { const char *message; std::function<void()> call; } cases[] = {
		{ "stat failed: No such file or directory", [&] { FS::stat(base/"missing"); } },
		{ "mkdir failed: File exists", [&] { FS::mkdir(base/"dir", 0755); } },
		{ "mkdir failed: No such file or directory", [&] { FS::mkdir(base/"missing"/"dir", 0755); } },
		{ "rmdir failed: Directory not empty", [&] { FS::rmdir(base/"dir"); } },
		{ "rmdir failed: Not a directory", [&] { FS::rmdir(base/"file"); } },
		{ "unlink failed: No such file or directory", [&] { FS::unlink(base/"missing"); } },
		{ "chdir failed: Not a directory", [&] { FS::chdir(base/"file"); } },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.message, error_text<SystemError>(c.call));

	// The file has to go first; as a case above shows, rmdir fails on a folder that is not empty.
	FS::unlink(base/"dir"/"x");
	FS::rmdir(base/"dir");
	EXPECT_FALSE(exists(base/"dir"));
}

TEST(FileSystem, RenameReplacesTheTarget)
{
	TempDir tmp;
	Path base(tmp.str());
	FS::mkdir(base/"sub", 0755);
	tmp.write("sub/new", "new content");
	tmp.write("old", "old content");

	// Backslash names reach the system with slashes.
	FS::rename(Path(tmp.str()+"\\sub\\new"), base/"old");
	EXPECT_EQ("new content", tmp.read("old"));
	EXPECT_FALSE(exists(base/"sub"/"new"));

	// Neither failed rename may touch "old"; this is checked after the loop.
	const struct { const char *message; Path from; Path to; } cases[] = {
		{ "rename failed: No such file or directory", base/"missing", base/"old" },
		{ "rename failed: Is a directory", base/"old", base/"sub" },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.message, error_text<SystemError>([&] { FS::rename(c.from, c.to); }));
	EXPECT_EQ("new content", tmp.read("old"));
}

TEST(FileSystem, CurrentFolder)
{
	TempDir tmp;
	FS::mkdir(tmp/"sub", 0755);
	InDir in(tmp/"sub");
	// The temporary folder may itself be reached through a link.
	char real[4096];
	ASSERT_TRUE(::realpath((tmp/"sub").c_str(), real));
	EXPECT_EQ(real, FS::getcwd().native());
}

TEST(FileSystem, FileNames)
{
	static const struct { const char *name; const char *base; const char *ext; } names[] = {
		{ "song.ogg", "song", ".ogg" },
		{ "archive.tar.gz", "archive.tar", ".gz" },
		{ "README", "README", "" },
		{ "", "", "" },
	};
	// Splits at the last dot: "archive.tar.gz" gives "archive.tar" and ".gz"; a name without a dot
	// has an empty extension.
	for(const auto &n: names)
	{
		EXPECT_EQ(n.base, basepart(n.name)) << n.name;
		EXPECT_EQ(n.ext, extpart(n.name)) << n.name;
	}

	static const struct { const char *path; const char *dir; const char *base; } paths[] = {
		{ "a/b.txt", "a", "b.txt" },
		{ "a", "", "a" },
		{ "C:/a", "C:", "a" },
		{ "/a", "\\", "a" },
		{ "/", "", "\\" },
		{ "", "", "" },
	};
	// A root folder comes back as a backslash, and "C:/a" keeps "C:" as its folder.
	for(const auto &p: paths)
	{
		EXPECT_EQ(p.dir, dirname(Path(p.path)).str()) << p.path;
		EXPECT_EQ(p.base, basename(Path(p.path))) << p.path;
	}

	static const struct { const char *path; const char *base; const char *result; } relatives[] = {
		{ "a/b/c", "a/d", "..\\b\\c" },
		{ "a/b", "a/b", "" },
		{ "a", "a/b/c", "..\\.." },
		{ "x/y", "", "x\\y" },
		{ "Data/x", "data", "..\\Data\\x" },
	};
	// "a/b/c" from "a/d" goes up once from d and then down b\c; the comparison is case-sensitive,
	// so "Data" from "data" also goes up.
	for(const auto &r: relatives)
		EXPECT_EQ(r.result, relative(Path(r.path), Path(r.base)).str()) << r.path << " from " << r.base;
}

TEST(FileSystem, FixCase)
{
	TempDir tmp;
	FS::mkdir(tmp/"data", 0755);
	tmp.write("data/level1.level", "");

	// Each component is matched case-insensitively against the names that really exist; the native
	// form keeps slashes.
	EXPECT_EQ(tmp.str()+"/data/level1.level", fix_case(Path(tmp.str())/"DATA"/"Level1.LEVEL").native());
	InDir in(tmp.str());
	// Once a component has no match ("Other", "NOPE") or lies beyond a file ("x"), it and
	// everything after it are kept as given.
	static const struct { const char *path; const char *fixed; } cases[] = {
		{ "DATA/Level1.LEVEL", "data\\level1.level" },
		{ "data/LEVEL1.level/x", "data\\level1.level\\x" },
		{ "Data/Other/Level1.LEVEL", "data\\Other\\Level1.LEVEL" },
		{ "NOPE/Level1.LEVEL", "NOPE\\Level1.LEVEL" },
		{ "C:/DATA", "C:\\DATA" },
		{ "", "" },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.fixed, fix_case(Path(c.path)).str()) << c.path;
}

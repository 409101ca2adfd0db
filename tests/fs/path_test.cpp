/*
 * Checks Path, which keeps a path as components and prints them joined by backslashes. Each table
 * input goes through the constructor and is checked on str(), size() and is_absolute(). size() is
 * also matched against what the iterators yield, so both views agree. Later tests cover / and /=,
 * iterators stepped past either end, negative indices, subpath clamping, case-insensitive equality
 * and native().
 */
#include <gtest/gtest.h>

#include <vector>

#include "kov/fs/path.h"

using namespace Kov::FS;

namespace {

std::vector<std::string> forward(const Path &p)
{
	return std::vector<std::string>(p.begin(), p.end());
}

// Walks from end() down to begin() and inserts each component at the front, so the result is in
// forward order and compares directly with forward().
std::vector<std::string> backward(const Path &p)
{
	std::vector<std::string> result;
	Path::Iterator i = p.end();
	while(i!=p.begin())
	{
		--i;
		result.insert(result.begin(), *i);
	}
	return result;
}

} // namespace

TEST(Path, NormalForm)
{
	static const struct
	{
		const char *input;
		const char *normal;
		// Component count, in which a root or a drive counts as one: "/a" has 2 and
		// "\\\\server\\share" has 3.
		unsigned size;
		bool absolute;
	} cases[] = {
		{ "", "", 0, false },
		{ "data/levels/", "data\\levels", 2, false },
		{ "data\\levels", "data\\levels", 2, false },
		{ "/", "\\", 1, true },
		{ "//", "\\", 1, true },
		{ "\\", "\\", 1, true },
		{ "./data", "data", 1, false },
		{ ".", ".", 1, false },
		{ "data/./x", "data\\x", 2, false },
		{ "a/..", "", 0, false },
		{ "a/b/../c", "a\\c", 2, false },
		{ "../../x", "..\\..\\x", 3, false },
		{ "..\\a/..", "..", 1, false },
		{ "/a/..", "\\", 1, true },
		{ "/..", "\\", 1, true },
		{ "/a", "\\a", 2, true },
		{ "C:/..", "C:", 1, true },
		{ "C:/a/..", "C:", 1, true },
		{ "C:/", "C:", 1, true },
		{ "c:\\x", "c:\\x", 2, true },
		{ "d:\\x", "d:\\x", 2, true },
		{ "C:foo", "C:foo", 1, false },
		{ "\\\\server\\share", "\\server\\share", 3, true },
		{ "x/C:/y", "C:\\y", 2, true },
		{ "a\\b\\c", "a\\b\\c", 3, false },
		{ "my file.tar.gz", "my file.tar.gz", 1, false },
		{ "./..", "..", 1, false },
		{ "..\\a", "..\\a", 2, false },
	};
	// ".." cancels the named component before it. It is kept when nothing precedes it, as in
	// "../../x", and dropped against a root or drive, so "/.." stays "\\". A drive met mid-path,
	// as in "x/C:/y", discards what came before it.
	for(const auto &c: cases)
	{
		Path p(c.input);
		EXPECT_EQ(c.normal, p.str()) << c.input;
		EXPECT_EQ(c.size, p.size()) << c.input;
		EXPECT_EQ(c.absolute, p.is_absolute()) << c.input;
		EXPECT_EQ(c.size, forward(p).size()) << c.input;
	}
}

TEST(Path, Append)
{
	static const struct
	{
		const char *left;
		const char *right;
		const char *result;
	} cases[] = {
		{ "data", "C:/x", "C:\\x" },
		{ "C:/a", "/b", "\\b" },
		{ ".", "conf", "conf" },
		{ "", ".", "." },
		{ "", "..", ".." },
		{ "a\\b", "..\\c", "a\\c" },
		{ "a", "../..", ".." },
		{ "\\", "..\\x", "\\x" },
		{ "C:", "a", "C:\\a" },
		{ "..\\a", "..", ".." },
		{ "a", "b/./c", "a\\b\\c" },
	};
	// An absolute right side replaces the left, and a bare root replaces a drive too ("C:/a" /
	// "/b" gives "\\b"). A leading ".." on the right cancels the left's last component.
	for(const auto &c: cases)
		EXPECT_EQ(c.result, (Path(c.left)/Path(c.right)).str()) << c.left << " / " << c.right;

	Path p("a");
	Path &r = (p /= "b");
	EXPECT_EQ(&p, &r);
	EXPECT_EQ("a\\b", p.str());
	// The right side is the same object, and the doubled result shows its two components were all
	// appended.
	p /= p;
	EXPECT_EQ("a\\b\\a\\b", p.str());
}

TEST(Path, IterationBothWays)
{
	typedef std::vector<std::string> Strings;
	static const struct
	{
		const char *path;
		Strings components;
	} cases[] = {
		{ "\\a\\b", { "\\", "a", "b" } },
		{ "C:\\a", { "C:", "a" } },
		{ "..\\a", { "..", "a" } },
		{ "C:", { "C:" } },
		{ "\\", { "\\" } },
		{ "", { } },
		{ "C:foo\\bar", { "C:foo", "bar" } },
		{ "a\\bb\\ccc", { "a", "bb", "ccc" } },
	};
	for(const auto &c: cases)
	{
		Path p(c.path);
		EXPECT_EQ(c.components, forward(p)) << c.path;
		EXPECT_EQ(c.components, backward(p)) << c.path;
	}

	// Ends are sticky: decrementing begin() stays at begin(), incrementing end() stays at end(),
	// and dereferencing end() gives "".
	Path p("\\a");
	Path::Iterator i = p.begin();
	--i;
	EXPECT_TRUE(i==p.begin());
	EXPECT_EQ("\\", *i);
	EXPECT_EQ("", *p.end());
	Path::Iterator e = p.end();
	EXPECT_EQ("a", *--e);
	++e;
	EXPECT_TRUE(e==p.end());
	++e;
	EXPECT_TRUE(e==p.end());
}

TEST(Path, IndexAndSubpath)
{
	// Negative indices count from the back, with -1 as the last component; an index outside the
	// path either way gives "".
	EXPECT_EQ("b", Path("a\\b")[-1]);
	EXPECT_EQ("a", Path("a\\b")[-2]);
	EXPECT_EQ("", Path("a\\b")[-3]);
	EXPECT_EQ("a", Path("a\\b")[0]);
	EXPECT_EQ("", Path("a\\b")[2]);
	EXPECT_EQ("\\", Path("/")[-1]);
	EXPECT_EQ("", Path("")[-1]);
	EXPECT_EQ("", Path("")[0]);

	// subpath(start, count) cuts count at the end, so (2, 9) gives two components; a start past
	// the end gives an empty path.
	Path p("\\a\\b\\c");
	EXPECT_EQ("\\a", p.subpath(0, 2).str());
	EXPECT_EQ("a\\b", p.subpath(1, 2).str());
	EXPECT_EQ("b\\c", p.subpath(2, 9).str());
	EXPECT_EQ("", p.subpath(0, 0).str());
	EXPECT_EQ("", p.subpath(7, 2).str());
}

TEST(Path, ComparisonIgnoresCase)
{
	EXPECT_TRUE(Path("Data\\A")==Path("data/a"));
	EXPECT_FALSE(Path("Data\\A")!=Path("data/a"));
	EXPECT_TRUE(Path("data\\a")!=Path("data\\b"));
}

TEST(Path, NativeForm)
{
	// native() joins with forward slashes and, like str(), collapses repeated separators and drops
	// a trailing one.
	EXPECT_EQ("/home/user/.local", Path("/home\\user//.local/").native());
	EXPECT_EQ("a/b", Path("a\\b").native());
	EXPECT_EQ("/", Path("\\").native());
	EXPECT_EQ("", Path().native());
	EXPECT_EQ("\\home\\user", Path("/home/user").str());
	EXPECT_STREQ("\\home\\user", Path("/home/user").c_str());
}

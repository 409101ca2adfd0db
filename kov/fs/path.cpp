/*
 * Path keeps a normalized text that uses backslash separators and starts with "\\" for the root or
 * "X:" for a drive. add_component resolves "." and ".." and separators as each component arrives,
 * and both init and operator/= go through it. Iterator walks the components by start and end
 * offsets into that text, with npos for both marking the end. native() gives the same text with
 * forward slashes.
 */
#include "kov/fs/path.h"

#include "kov/strings/utils.h"

namespace Kov {
namespace FS {

namespace {

const std::string::size_type npos = std::string::npos;

bool is_drive(const std::string &s, std::string::size_type len)
{
	// With len 2 this checks only the start of a longer text, which is how drive_prefix uses it.
	if(len!=2 || s.size()<2)
		return false;
	char c = s[0];
	return ((c>='A' && c<='Z') || (c>='a' && c<='z')) && s[1]==':';
}

bool is_drive(const std::string &s)
{
	return is_drive(s, s.size());
}

// Length of the drive the text starts with, or 0.
std::string::size_type drive_prefix(const std::string &s)
{
	// "C:" and "C:\\x" start with a drive; "C:x" does not, and is kept as an ordinary name.
	if(is_drive(s, 2) && (s.size()==2 || s[2]=='\\'))
		return 2;
	return 0;
}

bool is_separator(char c)
{
	return c=='/' || c=='\\';
}

} // namespace

Path::Path(const std::string &p)
{
	init(p);
}

Path::Path(const char *p)
{
	init(p);
}

void Path::init(const std::string &p)
{
	// A leading separator becomes the root, so "/a" is absolute and "a" is not; empty pieces
	// between doubled separators are skipped, so "a//b" gives "a\\b".
	if(!p.empty() && is_separator(p[0]))
		add_component("\\");

	std::string::size_type start = 0;
	while(start<p.size())
	{
		std::string::size_type slash = start;
		while(slash<p.size() && !is_separator(p[slash]))
			++slash;
		if(slash>start)
			add_component(p.substr(start, slash-start));
		start = slash+1;
	}
}

void Path::add_component(const std::string &comp)
{
	if(comp.empty())
		return;
	else if(comp=="\\")
	{
		// A root added to a path with a drive goes back to the drive alone: "C:\\x" becomes "C:".
		if(std::string::size_type d = drive_prefix(path))
			path.erase(d);
		else
			path = comp;
	}
	else if(is_drive(comp))
		path = comp;
	else if(comp=="..")
	{
		// "a\\b" becomes "a", "a" becomes empty, "\\a" becomes "\\", "..\\.." grows to
		// "..\\..\\..", and a root or a drive alone stays as it is.
		std::string::size_type slash = path.rfind('\\');
		std::string last = (slash==npos ? path : path.substr(slash+1));
		// The current directory written as "." has the parent "..".
		if(path.empty() || path==".")
			path = comp;
		else if(path=="\\" || is_drive(path))
			;
		else if(last=="..")
			path += "\\..";
		else if(slash==npos)
			path.clear();
		else if(slash==0)
			path.erase(1);
		else
			path.erase(slash);
	}
	else if(comp==".")
	{
		// "." is dropped except as the whole path, which is then kept as ".".
		if(path.empty())
			path = comp;
	}
	else
	{
		// A name replaces a lone ".", so "." followed by "a" gives "a" rather than ".\\a".
		if(path==".")
			path.clear();
		if(!path.empty() && path!="\\")
			path += '\\';
		path += comp;
	}
}

std::string Path::native() const
{
	std::string result = path;
	for(char &c: result)
		if(c=='\\')
			c = '/';
	return result;
}

unsigned Path::size() const
{
	if(path.empty())
		return 0;
	if(path=="\\")
		return 1;
	// One more component than separators, counting the root: "\\a\\b" gives 3 and "C:\\a" gives 2.
	unsigned n = 1;
	for(char c: path)
		n += (c=='\\');
	return n;
}

std::string Path::operator[](int index) const
{
	int n = static_cast<int>(size());
	// Negative indexes count from the end, so -1 is the last component; anything out of range
	// gives an empty string.
	if(index<0)
		index += n;
	if(index<0 || index>=n)
		return std::string();

	Iterator i = begin();
	for(; index>0; --index)
		++i;
	return *i;
}

bool Path::is_absolute() const
{
	// A drive alone, "C:", also counts as absolute.
	return (!path.empty() && path[0]=='\\') || drive_prefix(path);
}

Path Path::subpath(unsigned start, unsigned count) const
{
	Path result;
	Iterator i = begin();
	Iterator e = end();
	for(; start>0 && i!=e; --start)
		++i;
	for(; count>0 && i!=e; --count, ++i)
		result /= Path(*i);
	return result;
}

Path &Path::operator/=(const Path &other)
{
	// The components are read while this path grows: never from itself.
	if(&other==this)
		return *this /= Path(other);
	// An absolute right-hand side replaces the whole path, so "a" / "\\x" gives "\\x".
	if(other.is_absolute())
		path = other.path;
	else
	{
		for(const std::string &comp: other)
			add_component(comp);
	}
	return *this;
}

Path operator/(const Path &a, const Path &b)
{
	Path result = a;
	result /= b;
	return result;
}

bool operator==(const Path &a, const Path &b)
{
	return strcasecmp(a.str(), b.str())==0;
}

bool operator!=(const Path &a, const Path &b)
{
	return !(a==b);
}


Path::Iterator::Iterator(const std::string &p, bool at_end):
	path(&p),
	start(npos),
	end(npos)
{
	if(at_end || p.empty())
		return;

	start = 0;
	// The first component is the root "\\" or the drive in a longer text; "C:" alone is found by
	// the separator search anyway.
	if(p[0]=='\\')
		end = 1;
	else if(p.size()>2 && drive_prefix(p))
		end = 2;
	else
	{
		end = p.find('\\');
		if(end==npos)
			end = p.size();
	}
}

Path::Iterator &Path::Iterator::operator++()
{
	if(start==npos)
		return *this;

	std::string::size_type next = end;
	// Only one separator is skipped, which the normalized text makes enough; after the root "\\a"
	// nothing is skipped, since the root's end already lies at the next name.
	if(next<path->size() && (*path)[next]=='\\')
		++next;
	if(next>=path->size())
	{
		start = end = npos;
		return *this;
	}

	start = next;
	end = path->find('\\', start);
	if(end==npos)
		end = path->size();
	return *this;
}

Path::Iterator Path::Iterator::operator++(int)
{
	Iterator old = *this;
	++*this;
	return old;
}

Path::Iterator &Path::Iterator::operator--()
{
	const std::string &p = *path;
	if(p.empty() || start==0)
		return *this;

	// Stepping back from the end finds the last component; from the first component the iterator
	// stays where it is.
	if(start==npos)
	{
		end = p.size();
		std::string::size_type slash = p.rfind('\\');
		if(slash==npos)
			start = 0;
		else if(slash+1==p.size())
			start = slash;  // the root alone
		else
			start = slash+1;
	}
	else if(start==1 && p[0]=='\\')
	{
		start = 0;
		end = 1;
	}
	else
	{
		// end moves onto the separator before the current component, and the name is then searched
		// for before it: in "C:\\a", stepping back from "a" gives "C:".
		end = start-1;
		std::string::size_type slash = (end>0 ? p.rfind('\\', end-1) : npos);
		start = (slash==npos ? 0 : slash+1);
	}
	return *this;
}

Path::Iterator Path::Iterator::operator--(int)
{
	Iterator old = *this;
	--*this;
	return old;
}

std::string Path::Iterator::operator*() const
{
	// The end position dereferences to an empty string.
	if(start==npos)
		return std::string();
	return path->substr(start, end-start);
}

} // namespace FS
} // namespace Kov

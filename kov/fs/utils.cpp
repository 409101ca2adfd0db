/*
 * Takes paths and file names apart through Path's component access, and builds relative and
 * case-corrected paths by walking components with Path's iterator.
 */
#include "kov/fs/utils.h"

#include "kov/fs/dir.h"
#include "kov/strings/utils.h"

namespace Kov {
namespace FS {

Path dirname(const Path &path)
{
	// Without this check size()-1 would wrap round to the largest unsigned value.
	if(path.empty())
		return Path();
	return path.subpath(0, path.size()-1);
}

std::string basename(const Path &path)
{
	return path[-1];
}

std::string basepart(const std::string &name)
{
	// With no dot rfind gives npos and the whole name comes back; "a.tar.gz" gives "a.tar", and
	// extpart gives ".gz".
	return name.substr(0, name.rfind('.'));
}

std::string extpart(const std::string &name)
{
	std::string::size_type dot = name.rfind('.');
	if(dot==std::string::npos)
		return std::string();
	return name.substr(dot);
}

Path relative(const Path &path, const Path &base)
{
	Path::Iterator i = path.begin();
	Path::Iterator j = base.begin();
	for(; i!=path.end() && j!=base.end() && *i==*j; ++i, ++j) ;

	Path result;
	// Each base component left after the common prefix adds one "..": path a\b\c against base a\d
	// gives ..\b\c.
	for(; j!=base.end(); ++j)
		result /= Path("..");
	for(; i!=path.end(); ++i)
		result /= Path(*i);
	return result;
}

Path fix_case(const Path &path)
{
	Path result;
	bool matching = true;
	for(Path::Iterator i=path.begin(); i!=path.end(); ++i)
	{
		std::string component = *i;
		// A "\" component is appended unchanged; others are looked up in the folder built so far,
		// or "." while it is empty, with a zero strcasecmp result taken as a match.
		if(matching && component!="\\")
		{
			// Once a component is not found, the ones below it cannot be looked up.
			matching = false;
			for(const std::string &name: list_files(result.empty() ? Path(".") : result))
				if(!Kov::strcasecmp(name, component))
				{
					component = name;
					matching = true;
					break;
				}
		}
		result /= Path(component);
	}
	return result;
}

} // namespace FS
} // namespace Kov

/*
 * Numbers source names in one table for the whole process, guarded by a mutex. A name gets the
 * next index in a deque, and a map keyed by views of the stored strings finds that index again.
 */
#include "kov/datafile/source_name.h"

#include <deque>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace Kov {
namespace DataFile {

namespace {

struct Names
{
	std::mutex mutex;
	// Elements of a deque stay where they are as it grows.
	std::deque<std::string> by_id;
	std::unordered_map<std::string_view, std::uint32_t> ids;

	Names() { by_id.emplace_back(); }
};

Names &names()
{
	static Names instance;
	return instance;
}

} // namespace

std::uint32_t SourceName::number(const std::string &s)
{
	if(s.empty())
		return 0;
	Names &n = names();
	std::lock_guard<std::mutex> lock(n.mutex);
	auto i = n.ids.find(s);
	if(i!=n.ids.end())
		return i->second;
	std::uint32_t id = n.by_id.size();
	n.by_id.push_back(s);
	try
	{
		// The key views the deque's copy, so the string is stored first; if the insert fails, it
		// is dropped again to keep both in step.
		n.ids.emplace(n.by_id.back(), id);
	}
	catch(...)
	{
		n.by_id.pop_back();
		throw;
	}
	return id;
}

const std::string &SourceName::str() const
{
	Names &n = names();
	std::lock_guard<std::mutex> lock(n.mutex);
	return n.by_id[id];
}

} // namespace DataFile
} // namespace Kov

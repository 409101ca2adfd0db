// The outcome of matching a regular expression: the span and text of every
// group of the pattern, group 0 being the whole match.
#ifndef KOV_STRINGS_REG_MATCH_H_
#define KOV_STRINGS_REG_MATCH_H_

#include <cstdint>
#include <string>
#include <vector>

namespace Kov {

class RegMatch
{
public:
	struct Group
	{
		bool match = false;
		std::uint32_t begin = 0;
		std::uint32_t end = 0;
		std::uint32_t length = 0;
		std::string str;
	};

	typedef std::vector<Group> GroupArray;

private:
	GroupArray groups;

public:
	// Empty: nothing matched.
	RegMatch() { }
	// Copies the groups and fills in their lengths and texts from the subject.
	RegMatch(const std::string &subject, const GroupArray &groups);

	const Group &group(unsigned index) const;

	explicit operator bool() const { return !groups.empty(); }
};

} // namespace Kov

#endif

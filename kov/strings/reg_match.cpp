/*
 * Fills in each matched group's length and text from the subject, leaving unmatched groups empty,
 * and gives index-checked access to the groups.
 */
#include "kov/strings/reg_match.h"

#include "kov/core/exception.h"

namespace Kov {

RegMatch::RegMatch(const std::string &subject, const GroupArray &g):
	groups(g)
{
	for(Group &grp: groups)
		if(grp.match)
		{
			grp.length = grp.end-grp.begin;
			grp.str = subject.substr(grp.begin, grp.length);
		}
}

const RegMatch::Group &RegMatch::group(unsigned index) const
{
	if(index>=groups.size())
		throw InvalidParameterValue("Group index out of range");
	return groups[index];
}

} // namespace Kov

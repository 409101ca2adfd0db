#include "game/world/series.h"

#include "game/world/level.h"
#include "kov/core/exception.h"
#include "kov/datafile/collection.h"

const Level &Series::get_level(unsigned i) const
{
	if(i>=levels.size())
		throw Kov::InvalidParameterValue("Level index out of range");
	return *levels[i];
}


Series::Loader::Loader(Series &s, Kov::DataFile::Collection &c):
	series(s),
	coll(c)
{
	add("level", &Loader::level);
}

void Series::Loader::level(const std::string &name)
{
	// The creating lookup: a name no item defines comes from its level file.
	series.levels.push_back(coll.get<Level>(name));
}

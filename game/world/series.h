// An ordered run of levels, played one after the other.
#ifndef GAME_WORLD_SERIES_H_
#define GAME_WORLD_SERIES_H_

#include <vector>

#include "kov/datafile/loader.h"

namespace Kov {
namespace DataFile { class Collection; }
} // namespace Kov

class Level;

class Series
{
public:
	class Loader;

private:
	// The collection's levels; one may come more than once.
	std::vector<const Level *> levels;

public:
	const std::vector<const Level *> &get_levels() const { return levels; }
	unsigned get_n_levels() const { return levels.size(); }
	// Throws InvalidParameterValue "Level index out of range".
	const Level &get_level(unsigned) const;
};

class Series::Loader: public Kov::DataFile::Loader
{
private:
	Series &series;
	Kov::DataFile::Collection &coll;

public:
	Loader(Series &, Kov::DataFile::Collection &);
	Series &get_object() const { return series; }
	Kov::DataFile::Collection &get_collection() const { return coll; }

private:
	void level(const std::string &);
};

#endif

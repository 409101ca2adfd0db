// A table that turns a count reached in a level into bonus points.
#ifndef GAME_WORLD_AWARD_H_
#define GAME_WORLD_AWARD_H_

#include <map>

#include "kov/datafile/loader.h"

class Award
{
public:
	class Loader;

private:
	// Threshold to points.
	std::map<unsigned, unsigned> levels;

public:
	// The points of the largest threshold not above the value; 0 below the
	// first.
	unsigned get_points(unsigned value) const;
};

class Award::Loader: public Kov::DataFile::Loader
{
private:
	Award &award;

public:
	explicit Loader(Award &);
	Award &get_object() const { return award; }

private:
	void level(unsigned threshold, unsigned points);
};

#endif

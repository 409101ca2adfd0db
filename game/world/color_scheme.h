// A table of named brick colours.  Colour schemes of the data files are
// copied into brick types, and each brick type keeps its own table.
#ifndef GAME_WORLD_COLOR_SCHEME_H_
#define GAME_WORLD_COLOR_SCHEME_H_

#include <list>
#include <map>
#include <string>

#include "game/world/brick_color.h"
#include "kov/datafile/loader.h"

class ColorScheme
{
public:
	class Loader: public Kov::DataFile::Loader
	{
	private:
		ColorScheme &scheme;

	public:
		explicit Loader(ColorScheme &);
		ColorScheme &get_object() const { return scheme; }

	private:
		void color(const std::string &);
	};

private:
	// Byte-wise name order; the first colour is what the empty name means.
	std::map<std::string, BrickColor> colors;

public:
	// Throws KeyError "Duplicate color name" and keeps the first.
	void add(const std::string &, const BrickColor &);
	// Stops at the first duplicate; the colours before it stay added.
	void add_all(const ColorScheme &);
	// The empty name gives the first colour.  Throws KeyError "Unknown color",
	// also for the empty name when the table is empty.
	const BrickColor &get_color(const std::string &) const;

	bool empty() const { return colors.empty(); }
	std::list<std::string> get_names() const;
};

#endif

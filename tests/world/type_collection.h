// A small resource collection for the type, level and series tests: the item
// keywords of the game's data files that those tests need, without models,
// sounds or a window.
#ifndef TESTS_WORLD_TYPE_COLLECTION_H_
#define TESTS_WORLD_TYPE_COLLECTION_H_

#include <string>

#include "kov/datafile/collection.h"
#include "kov/datafile/parser.h"
#include "kov/io/memory.h"

#include "game/world/ball_type.h"
#include "game/world/bonus_type.h"
#include "game/world/brick_type.h"
#include "game/world/color_scheme.h"
#include "game/world/level.h"
#include "game/world/series.h"

class TypeCollection: public Kov::DataFile::Collection
{
public:
	TypeCollection()
	{
		add_keyword<BrickType, BrickType, true>("brick");
		add_keyword<ColorScheme>("color_scheme");
		add_keyword<BallType, BallType, true>("ball");
		add_keyword<BonusType, BonusType, true>("bonus");
		add_keyword<Level, Level, true>("level");
		add_keyword<Series, Series, true>("series");
	}

	// Loads data-file text as the game loads its data files.
	void load(const std::string &text)
	{
		Kov::IO::Memory mem(text.data(), text.size());
		Kov::DataFile::Parser parser(mem, "test.data");
		Loader loader(*this);
		loader.load(parser);
	}
};

#endif

// A named colour of a brick type: a base colour, and how far each brick's
// own colour may stray from it.
#ifndef GAME_WORLD_BRICK_COLOR_H_
#define GAME_WORLD_BRICK_COLOR_H_

#include <array>

#include "kov/datafile/loader.h"

// Red, green, blue, alpha.
typedef std::array<float, 4> Color;

class BrickColor
{
public:
	class Loader: public Kov::DataFile::Loader
	{
	private:
		BrickColor &bcolor;

	public:
		explicit Loader(BrickColor &);
		BrickColor &get_object() const { return bcolor; }

	private:
		void color(float, float, float);
		void variation(float, float, float);
	};

private:
	Color color;
	Color variation;

public:
	BrickColor();

	const Color &get_color() const { return color; }
	const Color &get_variation() const { return variation; }

	// One draw of the game's generator moves all three channels together, so
	// picked colours lie on a line through the base colour.  Nothing is
	// clamped.
	Color pick() const;
};

#endif

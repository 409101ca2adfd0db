/*
 * Holds a brick colour's base and variation, read from "color" and "variation" statements with
 * alpha fixed at 1, and picks each brick's own colour from them.
 */
#include "game/world/brick_color.h"

#include "game/world/random.h"

BrickColor::BrickColor():
	color{ 0.8f, 0.8f, 0.8f, 1.0f },
	variation{ 0.0f, 0.0f, 0.0f, 1.0f }
{ }

Color BrickColor::pick() const
{
	// A draw of 0 gives u of -1, and a draw equal to Random::max gives 1.
	float u = 2.0f*Random::draw()/Random::max-1.0f;
	return { color[0]+u*variation[0], color[1]+u*variation[1], color[2]+u*variation[2], 1.0f };
}


BrickColor::Loader::Loader(BrickColor &c):
	bcolor(c)
{
	add("color", &Loader::color);
	add("variation", &Loader::variation);
}

void BrickColor::Loader::color(float r, float g, float b)
{
	bcolor.color = { r, g, b, 1.0f };
}

void BrickColor::Loader::variation(float r, float g, float b)
{
	bcolor.variation = { r, g, b, 1.0f };
}

// One kind of paddle: its model, its size and whether its ends are round.
#ifndef GAME_WORLD_PADDLE_TYPE_H_
#define GAME_WORLD_PADDLE_TYPE_H_

#include "kov/gl/object.h"

class PaddleType: public Kov::GL::Object
{
public:
	class Loader;

	struct Size
	{
		float x, y, z;
	};

private:
	// Length along the slide, depth, height.
	Size size = { 4.0f, 0.5f, 1.0f };
	bool round_ends = false;

public:
	const Size &get_size() const { return size; }
	bool get_round_ends() const { return round_ends; }
};

class PaddleType::Loader: public Kov::GL::Object::Loader
{
public:
	Loader(PaddleType &, Kov::DataFile::Collection &);
	PaddleType &get_object() const { return static_cast<PaddleType &>(Kov::GL::Object::Loader::get_object()); }

private:
	void size(float, float, float);
};

#endif

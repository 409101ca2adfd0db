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
	/* The type keeps any size; the paddle's body takes each side held
	within these: above 0, for a box and a mass the physics can make, and
	no longer than the longest field. */
	static constexpr float min_body_size = 0.05f;
	static constexpr float max_body_size = 1000.0f;
	Size get_body_size() const;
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

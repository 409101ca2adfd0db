#include "game/world/paddle_type.h"

PaddleType::Loader::Loader(PaddleType &t, Kov::DataFile::Collection &c):
	Kov::GL::Object::Loader(t, c)
{
	add("size", &Loader::size);
	add("round_ends", &PaddleType::round_ends);
}

void PaddleType::Loader::size(float x, float y, float z)
{
	get_object().size = { x, y, z };
}

/*
 * Data files fill in size and round_ends; each side of the size is clamped into the body limits
 * only when a paddle asks for its body size, so 0 becomes 0.05.
 */
#include "game/world/paddle_type.h"

#include <algorithm>

PaddleType::Size PaddleType::get_body_size() const
{
	auto held = [](float v) { return std::clamp(v, min_body_size, max_body_size); };
	return {held(size.x), held(size.y), held(size.z)};
}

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

/*
 * Maps four data statements straight onto BallType's fields, on top of the model loader's own
 * statements.
 */
#include "game/world/ball_type.h"

BallType::Loader::Loader(BallType &t, Kov::DataFile::Collection &c):
	Kov::GL::Object::Loader(t, c)
{
	add("collect_bonuses", &BallType::collect_bonuses);
	add("link_distance", &BallType::link_distance);
	add("power", &BallType::power);
	add("radius", &BallType::radius);
}

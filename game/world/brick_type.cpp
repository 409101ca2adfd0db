#include "game/world/brick_type.h"

#include "game/world/seconds.h"
#include "kov/al/buffer.h"
#include "kov/datafile/collection.h"

BrickType::BrickType():
	size{ 1.0f, 1.0f, 1.0f },
	durability(1),
	indestructible(false),
	bouncyness(1.0f),
	bonus_chance(1.0f),
	boost(0.0f),
	score(10),
	hit_sound(nullptr)
{ }


BrickType::Loader::Loader(BrickType &t, Kov::DataFile::Collection &c):
	Kov::GL::Object::Loader(t, c),
	btype(t)
{
	add("bonus_chance", &BrickType::bonus_chance);
	add("boost", &BrickType::boost);
	add("bouncyness", &BrickType::bouncyness);
	add("color_scheme", &Loader::color_scheme);
	add("color", &Loader::color);
	add("durability", &BrickType::durability);
	add("explode", &Loader::explode);
	add("hit_sound", &BrickType::hit_sound);
	add("indestructible", &BrickType::indestructible);
	add("score", &BrickType::score);
	add("size", &Loader::size);
}

void BrickType::Loader::color_scheme(const std::string &name)
{
	const Kov::DataFile::Collection &coll = get_collection();
	btype.colors.add_all(*coll.get<ColorScheme>(name));
}

void BrickType::Loader::color(const std::string &name)
{
	BrickColor c;
	BrickColor::Loader ldr(c);
	load_sub(ldr);
	btype.colors.add(name, c);
}

void BrickType::Loader::explode(const std::string &name)
{
	const Kov::DataFile::Collection &coll = get_collection();
	btype.explosion.type = coll.get<BrickType>(name);
	Explosion::Loader ldr(btype.explosion);
	load_sub(ldr);
}

void BrickType::Loader::size(float x, float y, float z)
{
	btype.size = { x, y, z };
}


BrickType::Explosion::Loader::Loader(Explosion &e):
	expl(e)
{
	add("count", &Explosion::count);
	add("speed", &Explosion::speed);
	add("timeout", &Loader::timeout);
}

void BrickType::Explosion::Loader::timeout(float s)
{
	expl.timeout = seconds_to_time(s);
}

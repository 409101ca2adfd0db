#include "game/world/brick_type.h"

#include "game/world/checked.h"
#include "game/world/seconds.h"
#include "kov/al/buffer.h"
#include "kov/core/exception.h"
#include "kov/datafile/collection.h"

namespace {

// A brick's collision box is its size less 0.02, and its mass that of its
// box: a size at or below that has no box the physics can make.
const float min_size = 0.02f;
const float max_size = 1000.0f;
// Every debris brick is a body of its own.
const unsigned max_debris = 1000;
// A rebound a hundred times the hit, a boost or a debris speed factor of a
// thousand are far past anything a pack means (1.1, 4 and 6 in ours); a
// negative bounciness has no rebound to give.  The World holds the speed a
// ball leaves a brick with besides.
const float max_bouncyness = 100.0f;
const float max_boost = 1000.0f;
const float max_debris_speed = 1000.0f;

} // namespace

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
	add("boost", &Loader::boost);
	add("bouncyness", &Loader::bouncyness);
	add("color_scheme", &Loader::color_scheme);
	add("color", &Loader::color);
	add("durability", &BrickType::durability);
	add("explode", &Loader::explode);
	add("hit_sound", &BrickType::hit_sound);
	add("indestructible", &BrickType::indestructible);
	add("score", &BrickType::score);
	add("size", &Loader::size);
}

void BrickType::Loader::boost(float b)
{
	btype.boost = checked(b, -max_boost, max_boost);
}

void BrickType::Loader::bouncyness(float b)
{
	btype.bouncyness = checked(b, 0, max_bouncyness);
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
	const BrickType *debris = coll.get<BrickType>(name);
	// Every debris brick takes its type's first colour when it is made, in
	// the middle of play; a type without any colour cannot give one.
	if(debris->get_colors().empty())
		throw Kov::Exception("Invalid value");
	btype.explosion.type = debris;
	Explosion::Loader ldr(btype.explosion);
	load_sub(ldr);
}

void BrickType::Loader::size(float x, float y, float z)
{
	for(float v: { x, y, z })
		if(!(v>min_size && v<=max_size))
			throw Kov::Exception("Invalid value");
	btype.size = { x, y, z };
}


BrickType::Explosion::Loader::Loader(Explosion &e):
	expl(e)
{
	add("count", &Loader::count);
	add("speed", &Loader::speed);
	add("timeout", &Loader::timeout);
}

void BrickType::Explosion::Loader::count(unsigned c)
{
	if(c>max_debris)
		throw Kov::Exception("Invalid value");
	expl.count = c;
}

void BrickType::Explosion::Loader::speed(float s)
{
	// Thrown inward, every piece would pass the brick's centre at once.
	expl.speed = checked(s, 0, max_debris_speed);
}

void BrickType::Explosion::Loader::timeout(float s)
{
	expl.timeout = seconds_to_time(s);
}

// A kind of brick: its model, size, strength, bounce, score, hit sound, the
// debris it bursts into and the colours a level picks from.
#ifndef GAME_WORLD_BRICK_TYPE_H_
#define GAME_WORLD_BRICK_TYPE_H_

#include <array>
#include <string>

#include "game/world/color_scheme.h"
#include "kov/core/time_delta.h"
#include "kov/gl/object.h"

namespace Kov {
namespace AL { class Buffer; }
} // namespace Kov

class BrickType: public Kov::GL::Object
{
public:
	class Loader;

	// The debris a breaking brick throws out; none without a type.
	struct Explosion
	{
		class Loader;

		const BrickType *type = nullptr;
		unsigned count = 10;
		float speed = 5.0f;
		Kov::Time::TimeDelta timeout = Kov::Time::sec*5;
	};

private:
	std::array<float, 3> size;
	unsigned durability;
	bool indestructible;
	float bouncyness;
	float bonus_chance;
	ColorScheme colors;
	float boost;
	unsigned score;
	Explosion explosion;
	const Kov::AL::Buffer *hit_sound;

public:
	BrickType();

	const std::array<float, 3> &get_size() const { return size; }
	unsigned get_durability() const { return durability; }
	bool get_indestructible() const { return indestructible; }
	float get_bouncyness() const { return bouncyness; }
	float get_bonus_chance() const { return bonus_chance; }
	const ColorScheme &get_colors() const { return colors; }
	float get_boost() const { return boost; }
	unsigned get_score() const { return score; }
	const Explosion &get_explosion() const { return explosion; }
	const Kov::AL::Buffer *get_hit_sound() const { return hit_sound; }

	// The empty name gives the first colour; throws KeyError "Unknown color".
	const BrickColor &get_color(const std::string &n) const { return colors.get_color(n); }

	// Types declare only the passes they take part in; one they lack is
	// drawn in their default pass.
	Kov::GL::PassTag pass_or_default(const Kov::GL::PassTag &t) const { return has_pass(t) ? t : Kov::GL::PassTag(); }
};

// Sizes are refused ("Invalid value") unless above 0.02 and at most 1000, and
// an explosion holds at most 1000 debris bricks, so that no data file asks
// the physics for a box it cannot make or for bodies without end; so are a
// "bouncyness" below 0 or above 100, a "boost" beyond 1000 either way and a
// debris "speed" below 0 or above 1000.  An
// "explode" naming a type without any colour is refused as well: its debris
// would have no colour to take.
class BrickType::Loader: public Kov::GL::Object::Loader
{
private:
	BrickType &btype;

public:
	Loader(BrickType &, Kov::DataFile::Collection &);
	BrickType &get_object() const { return btype; }

private:
	void boost(float);
	void bouncyness(float);
	void color_scheme(const std::string &);
	void color(const std::string &);
	void explode(const std::string &);
	void size(float, float, float);
};

class BrickType::Explosion::Loader: public Kov::DataFile::Loader
{
private:
	Explosion &expl;

public:
	explicit Loader(Explosion &);
	Explosion &get_object() const { return expl; }

private:
	void count(unsigned);
	void speed(float);
	void timeout(float);
};

#endif

#include "game/world/pair_rota.h"

#include <algorithm>
#include <limits>

#include "game/world/object.h"

PairRota::Key PairRota::key_of(dGeomID g1, dGeomID g2)
{
	// A geom without an object, the barrier, is one of a kind.
	auto number = [](dGeomID g) -> std::uint32_t
	{
		const Object *obj = static_cast<const Object *>(dGeomGetData(g));
		return obj ? static_cast<std::uint32_t>(obj->get_creation()) : std::numeric_limits<std::uint32_t>::max();
	};
	std::uint64_t a = number(g1), b = number(g2);
	return a < b ? (a << 32 | b) : (b << 32 | a);
}

void PairRota::choose(std::vector<Key> &keys, std::size_t count)
{
	start_turn();
	all = (keys.size() <= count);
	if(all)
		return;
	// Linear in the pairs.
	std::nth_element(keys.begin(), keys.begin() + count, keys.end(),
	                 [this](Key a, Key b) { return distance(a) < distance(b); });
	limit = distance(keys[count]);
	next_turn_at(keys[count]);
}

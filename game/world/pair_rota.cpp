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

void PairRota::choose(std::vector<Key> &keys, std::size_t count, Key largest)
{
	ring = std::max(largest, largest + 1);
	// The keys after the last choice may all have gone.
	if(to >= ring)
		to = 0;
	from = to;
	all = (keys.size() <= count);
	if(all)
	{
		// A narrowed search kept too few: the next one starts past all it
		// kept and reaches twice as far.
		if(narrowed)
		{
			Key past = reach % ring + 1;
			to = (past >= ring - to ? past - (ring - to) : to + past);
			if(reach >= ring)
				narrowed = false;
			else
				reach = 2 * reach + 1;
		}
		return;
	}

	// Linear in the pairs: a crowd's search already lists every one of them.
	std::nth_element(keys.begin(), keys.begin() + count, keys.end(),
	                 [this](Key a, Key b) { return comes_before(a, b); });
	Key start = to;
	to = keys[count];
	// The next searches keep about three choices' worth of keys ahead.
	if(!narrowed)
	{
		Key chosen = (to >= start ? to - start : to + (ring - start));
		reach = chosen > ring / 3 ? ring : 3 * chosen;
		narrowed = true;
	}
}

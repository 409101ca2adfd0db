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

bool PairRota::comes_before(const Key &a, const Key &b) const
{
	// Keys below `from` come after all the others.
	bool a_wraps = a < from, b_wraps = b < from;
	return a_wraps != b_wraps ? b_wraps : a < b;
}

void PairRota::choose(std::vector<Key> &keys, std::size_t count)
{
	all = (count >= keys.size());
	if(all)
		return;
	from = to;
	// Linear in the pairs: a crowd's search already lists every one of them.
	std::nth_element(keys.begin(), keys.begin() + count, keys.end(),
	                 [this](const Key &a, const Key &b) { return comes_before(a, b); });
	to = keys[count];
}

bool PairRota::takes(const Key &k) const
{
	return all || comes_before(k, to);
}

#include "game/world/joint_share.h"

#include <algorithm>

unsigned JointShare::share(std::vector<Pair> &pairs, unsigned budget, std::uint32_t forget_after)
{
	std::array<std::size_t, group_count> awake = {}, contacts = {};
	for(Pair &p : pairs)
	{
		p.joints = 0;
		if(p.awake)
		{
			++awake[index(p.group)];
			contacts[index(p.group)] += static_cast<std::size_t>(std::max(p.contacts, 1));
		}
	}

	unsigned given = give(pairs, JointGroup::ball_or_paddle, awake[0], contacts[0], budget, forget_after);
	unsigned after_first = budget - given;
	// The floor's extra contacts hold a crowd cheaply, but never at the cost
	// of the brick pairs' own turns.
	unsigned kept_for_bricks = static_cast<unsigned>(std::min<std::size_t>(awake[2], after_first / 2));
	unsigned second =
	    give(pairs, JointGroup::floor_wall_or_item, awake[1], contacts[1], after_first - kept_for_bricks, forget_after);
	given += second;
	given += give(pairs, JointGroup::two_bricks, awake[2], contacts[2], after_first - second, forget_after);
	return given;
}

unsigned JointShare::give(std::vector<Pair> &pairs, JointGroup group, std::size_t awake, std::size_t contacts,
                          unsigned limit, std::uint32_t forget_after)
{
	auto wants = [group](const Pair &p) { return p.group == group && p.awake; };
	PairRota &rota = rotas[index(group)];

	bool crowded = awake > limit;
	if(crowded || rota.has_waiters())
	{
		// Those that waited longest first; the rota also ages and forgets
		// the waits of those away from the list.
		entries.clear();
		for(std::size_t i = 0; i < pairs.size(); ++i)
			if(wants(pairs[i]))
			{
				PairRota::Entry e;
				e.place.key = pairs[i].key;
				e.index = static_cast<std::uint32_t>(i);
				entries.push_back(e);
			}
		rota.choose(entries, limit, forget_after);
	}
	if(crowded)
	{
		for(const PairRota::Entry &e : entries)
			pairs[e.index].joints = 1;
		return static_cast<unsigned>(entries.size());
	}

	// All get joints: one each, and what is left over to further contacts in
	// the order the pairs came.
	std::size_t extra = std::min<std::size_t>(contacts, limit) - awake;
	unsigned given = 0;
	for(Pair &p : pairs)
		if(wants(p))
		{
			int more =
			    static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(p.contacts, 1) - 1), extra));
			extra -= static_cast<std::size_t>(more);
			p.joints = 1 + more;
			given += static_cast<unsigned>(p.joints);
		}
	return given;
}

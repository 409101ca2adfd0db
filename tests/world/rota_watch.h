// Test helpers for the step's turns: a round's turn fed keys as the collision
// search feeds it, and a watch on the rounds it goes in.
#ifndef TESTS_WORLD_ROTA_WATCH_H_
#define TESTS_WORLD_ROTA_WATCH_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "game/world/pair_rota.h"

namespace RotaTest
{

struct Offered
{
	PairRota::Entry entry;
};

// A round's turn of at most count, fed the keys in the order given: the
// entries taken in that order, and how many it left out.
inline std::vector<PairRota::Entry> round_turn(PairRota &rota, const std::vector<PairRota::Key> &keys,
                                               std::size_t count, std::size_t &left_out)
{
	std::vector<Offered> kept;
	PairRota::Turn<Offered> turn(rota, kept, count, false);
	for(PairRota::Key k : keys)
	{
		Offered o;
		o.entry.place.key = k;
		o.entry.index = static_cast<std::uint32_t>(turn.get_offered());
		turn.offer(o);
	}
	left_out = turn.finish();
	std::vector<PairRota::Entry> taken;
	for(const Offered &o : kept)
		taken.push_back(o.entry);
	return taken;
}

/* The joints left to each group in a step, worked out from what the groups
before it took: all the budget to the pairs with a ball or the paddle; what
they left, less what is kept for the pairs of two bricks (the smaller of their
awake pairs and half), to those with the floor, a wall or an item; the rest to
the pairs of two bricks. */
inline std::array<std::size_t, 3> joints_left(std::size_t budget, const std::size_t (&joints)[3],
                                              std::size_t awake_brick_pairs)
{
	std::size_t after_first = budget - std::min(budget, joints[0]);
	return {budget, after_first - std::min(awake_brick_pairs, after_first / 2),
	        after_first - std::min(after_first, joints[1])};
}

/* Follows a round's turns from outside: the step that takes the largest key
there ends a round, which must have taken every pair there in all its
steps. */
template <typename Pair> class RoundWatch
{
public:
	void step(const std::set<Pair> &present, const std::set<Pair> &taken)
	{
		if(new_round)
		{
			throughout = present;
			taken_in_round.clear();
		}
		for(auto p = throughout.begin(); p != throughout.end();)
			p = present.count(*p) ? std::next(p) : throughout.erase(p);
		taken_in_round.insert(taken.begin(), taken.end());
		new_round = !present.empty() && taken.count(*present.rbegin());
		if(new_round)
		{
			++rounds;
			for(const Pair &p : throughout)
				missed += !taken_in_round.count(p);
		}
	}

	unsigned rounds = 0;
	// Pairs there throughout a round that it did not take.
	std::size_t missed = 0;

private:
	std::set<Pair> throughout;
	std::set<Pair> taken_in_round;
	bool new_round = true;
};

} // namespace RotaTest

#endif

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/pair_rota.h"
#include "tests/world/rota_watch.h"

namespace
{

using Key = PairRota::Key;
// A pair of a step: its key and which of the pairs of that key it is, in the
// order of the step's list.
using Pair = std::pair<Key, unsigned>;

std::vector<Pair> pairs_of(const std::vector<Key> &keys)
{
	std::map<Key, unsigned> seen;
	std::vector<Pair> pairs;
	for(Key k : keys)
		pairs.emplace_back(k, seen[k]++);
	return pairs;
}

/* A round's turn fed one pair at a time, as the collision search feeds it,
in an order of its own each step: it keeps at most the bound's worth, at least
one, in the order offered and says how many it left out.  Answers the pairs
taken. */
std::set<Pair> search_step(PairRota &rota, const std::vector<Key> &keys, std::size_t bound)
{
	static std::mt19937 shuffle(11);
	std::vector<Key> order = keys;
	std::shuffle(order.begin(), order.end(), shuffle);
	std::size_t left_out = 0;
	std::vector<PairRota::Entry> kept = RotaTest::round_turn(rota, order, bound, left_out);
	EXPECT_EQ(left_out, keys.size() - kept.size());
	EXPECT_LE(kept.size(), bound);
	EXPECT_EQ(kept.empty(), keys.empty());
	std::set<Pair> taken;
	for(std::size_t i = 0; i < kept.size(); ++i)
	{
		if(i)
		{
			EXPECT_LT(kept[i - 1].index, kept[i].index);
		}
		taken.emplace(kept[i].place.key, 0);
	}
	return taken;
}

// And a whole turn from a list, as a step shares out its joints.
std::set<Pair> list_step(PairRota &rota, const std::vector<Key> &keys, std::size_t bound)
{
	std::vector<PairRota::Entry> entries;
	for(std::size_t i = 0; i < keys.size(); ++i)
	{
		PairRota::Entry e;
		e.place.key = keys[i];
		e.index = static_cast<std::uint32_t>(i);
		entries.push_back(e);
	}
	rota.choose(entries, bound, 1);
	EXPECT_EQ(entries.size(), std::min(bound, keys.size()));
	std::vector<Pair> pairs = pairs_of(keys);
	std::set<Pair> taken;
	for(std::size_t i = 0; i < entries.size(); ++i)
	{
		if(i)
		{
			EXPECT_LT(entries[i - 1].index, entries[i].index);
		}
		taken.insert(pairs[entries[i].index]);
	}
	return taken;
}

typedef std::set<Pair> (*Stepper)(PairRota &, const std::vector<Key> &, std::size_t);

Key pair_key(std::uint32_t a, std::uint32_t b)
{
	return std::uint64_t(std::min(a, b)) << 32 | std::max(a, b);
}

// The pairs of a step, given the step's number and the pairs the last step took.
typedef std::function<std::vector<Key>(unsigned, const std::set<Pair> &)> Crowd;

struct Waits
{
	// The most steps in a row a pair present was passed over.
	unsigned longest = 0;
	// The most pairs present in a step.
	std::size_t most = 0;
	// Pairs present in every step between two of their turns whose gap was
	// not the same each time, for a crowd that stays.
	std::size_t uneven = 0;
	// Rounds ended, a round ending with the step that takes the largest key
	// there; and pairs present throughout a round that it did not take.
	unsigned rounds = 0;
	std::size_t missed_by_a_round = 0;
};

// Steps a rota through the crowds keys gives.
Waits longest_wait(Stepper stepper, const Crowd &keys, std::size_t bound, unsigned steps)
{
	PairRota rota;
	Waits result;
	std::map<Pair, unsigned> waits;
	std::map<Pair, unsigned> gaps;
	std::set<Pair> taken, taken_once;
	RotaTest::RoundWatch<Pair> rounds;
	for(unsigned s = 0; s < steps; ++s)
	{
		std::vector<Key> present = keys(s, taken);
		result.most = std::max(result.most, present.size());
		taken = stepper(rota, present, bound);
		std::vector<Pair> pairs = pairs_of(present);
		std::map<Pair, unsigned> next;
		for(const Pair &p : pairs)
		{
			unsigned wait = taken.count(p) ? 0 : waits[p] + 1;
			next[p] = wait;
			result.longest = std::max(result.longest, wait);
			// The gaps between a pair's turns, from its second on.
			if(!wait && !taken_once.insert(p).second)
			{
				auto [gap, fresh] = gaps.emplace(p, waits[p]);
				result.uneven += !fresh && gap->second != waits[p];
			}
		}
		waits.swap(next);
		rounds.step(std::set<Pair>(pairs.begin(), pairs.end()), taken);
	}
	result.rounds = rounds.rounds;
	result.missed_by_a_round = rounds.missed;
	return result;
}

std::vector<Key> sparse_keys()
{
	std::vector<Key> keys;
	std::mt19937 fixed(3);
	while(keys.size() < 1000)
		keys.push_back(pair_key(fixed() % 5000, fixed() % 5000 + 5000));
	std::sort(keys.begin(), keys.end());
	keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
	return keys;
}

} // namespace

/* Crowds of keys spread in every way a World makes them, and pairs arriving
behind the turn.  The list's turn takes exactly its bound's worth and passes a
pair present step after step over at most the steps a full round of the most
pairs needs less one.  The search's turns go in rounds that take every pair
present throughout; where the same pairs stay, each pair is taken once a
round at the same gap, and passed over exactly that bound. */
TEST(PairRotaTest, EveryPairIsTakenWithinARound)
{
	const std::size_t bound = 100;
	auto dense = [](unsigned, const std::set<Pair> &)
	{
		std::vector<Key> keys;
		for(std::uint32_t i = 0; i < 1000; ++i)
			keys.push_back(pair_key(i / 40, 1000 + i));
		return keys;
	};
	auto sparse = [](unsigned, const std::set<Pair> &) { return sparse_keys(); };
	// Two clusters far apart: a window sized by one is far too narrow or
	// far too wide for the other.
	auto clusters = [](unsigned, const std::set<Pair> &)
	{
		std::vector<Key> keys;
		for(std::uint32_t i = 0; i < 500; ++i)
		{
			keys.push_back(pair_key(i, 1000000 + i));
			keys.push_back(pair_key(3000000 + i / 100, 3000000 + i));
		}
		return keys;
	};
	// The crowd grows tenfold, then shrinks back.
	auto growing = [](unsigned step, const std::set<Pair> &)
	{
		std::vector<Key> keys;
		std::uint32_t n = step < 20 ? 300 : step < 40 ? 3000 : 300;
		for(std::uint32_t i = 0; i < n; ++i)
			keys.push_back(pair_key(i % 77, 100 + i));
		return keys;
	};
	// Just past the bound, and a round of two steps that leaves one pair over.
	auto just_past = [](unsigned, const std::set<Pair> &)
	{
		std::vector<Key> keys;
		for(std::uint32_t i = 0; i < 201; ++i)
			keys.push_back(pair_key(7, 10 + i * 3));
		return keys;
	};
	/* 300 pairs that stay, and 50 more a step that arrive just behind the
	turn, past the last of the 300 it took, and part once taken: they wait
	for the next round, not the pairs ahead of them. */
	std::set<Key> arrived;
	auto behind = [&arrived](unsigned step, const std::set<Pair> &taken)
	{
		const Key spacing = 1000, staying = 300;
		if(!step)
			arrived.clear();
		for(const Pair &p : taken)
			arrived.erase(p.first);
		Key last = 0;
		for(Key k = spacing; k <= staying * spacing; k += spacing)
			if(taken.count(Pair(k, 0)) && !taken.count(Pair(k % (staying * spacing) + spacing, 0)))
				last = k;
		for(Key k = 1; step && k <= 50; ++k)
			arrived.insert(last + k);
		std::vector<Key> keys(arrived.begin(), arrived.end());
		for(Key k = spacing; k <= staying * spacing; k += spacing)
			keys.push_back(k);
		return keys;
	};
	const struct
	{
		const char *what;
		Crowd keys;
		// The same pairs in every step.
		bool stays;
	} cases[] = {
	    {"dense", dense, true},      {"sparse", sparse, true},       {"two clusters", clusters, true},
	    {"growing", growing, false}, {"201 pairs", just_past, true}, {"arriving behind the turn", behind, false},
	};

	for(const auto &c : cases)
		for(Stepper stepper : {search_step, list_step})
		{
			SCOPED_TRACE(c.what);
			SCOPED_TRACE(stepper == search_step ? "search" : "list");
			Waits w = longest_wait(stepper, c.keys, bound, 60);
			std::size_t round = (w.most + bound - 1) / bound;
			if(stepper == list_step || c.stays)
			{
				EXPECT_LE(w.longest, round - 1);
			}
			if(stepper == search_step)
			{
				// A round cuts the pairs into the same blocks every time.
				EXPECT_GE(w.rounds, 2u);
				EXPECT_EQ(w.missed_by_a_round, 0u);
				if(c.stays)
				{
					EXPECT_EQ(w.longest, round - 1);
					EXPECT_EQ(w.uneven, 0u);
				}
			}
		}
}

/* Pairs sharing keys, as a paddle's geoms do, more of one key than a turn
takes among them: they take turns like any others, and a turn that starts
among them takes its whole bound. */
TEST(PairRotaTest, PairsSharingAKeyTakeTurns)
{
	const std::size_t bound = 100;
	auto shared = [](unsigned, const std::set<Pair> &)
	{
		std::vector<Key> keys;
		for(std::uint32_t i = 0; i < 250; ++i)
			keys.push_back(pair_key(5, 9));
		for(std::uint32_t i = 0; i < 50; ++i)
			keys.push_back(pair_key(i % 3 + 4, 20 + i % 7));
		return keys;
	};
	Waits w = longest_wait(list_step, shared, bound, 30);
	EXPECT_EQ(w.most, 300u);
	EXPECT_LE(w.longest, 2u);
}

/* Pairs arriving ahead of a waiting pair as fast as the turns take pairs,
and those taken parting: the search's turn never takes a pair twice while
another waits, and every pair it takes lies between the turn's start and the
waiting pair, yet the waiting pair is passed over as long as that lasts.  The
list's turn takes it within the round of the pairs there when it began to
wait. */
TEST(PairRotaTest, PairsArrivingAheadOfAWaitingOne)
{
	const std::size_t bound = 100;
	const Key far = pair_key(4000, 9000);
	for(Stepper stepper : {search_step, list_step})
	{
		SCOPED_TRACE(stepper == search_step ? "search" : "list");
		PairRota rota;
		std::vector<Key> present;
		for(Key k = 1; k < 300; ++k)
			present.push_back(k);
		present.push_back(far);
		Key arriving = 300;
		std::set<Key> taken_while_waiting;
		unsigned waited = 0, longest = 0;
		for(unsigned s = 0; s < 1000; ++s)
		{
			std::set<Pair> taken = stepper(rota, present, bound);
			if(taken.count(Pair(far, 0)))
			{
				waited = 0;
				taken_while_waiting.clear();
			}
			else
			{
				longest = std::max(longest, ++waited);
				for(const Pair &p : taken)
				{
					EXPECT_TRUE(taken_while_waiting.insert(p.first).second) << "taken twice at step " << s;
					EXPECT_LT(p.first, far);
				}
			}
			// The pairs taken part, but the waiting one, and as many arrive.
			std::vector<Key> staying;
			for(Key k : present)
				if(k == far || !taken.count(Pair(k, 0)))
					staying.push_back(k);
			while(staying.size() < 300)
				staying.push_back(arriving++);
			present.swap(staying);
		}
		if(stepper == search_step)
			EXPECT_EQ(longest, 1000u);
		else
			EXPECT_LE(longest, 2u);
	}
}

/* The list's turn keeps the wait of a pair away from its lists for as many
turns as it is told, no more: a pair passed over, away for two turns, then
back with two fresh pairs nearer the turn's start, goes first while its wait
is kept, and after them once forgotten. */
TEST(PairRotaTest, AWaitLastsWhileAPairIsAway)
{
	auto turn = [](PairRota &rota, const std::vector<Key> &keys, std::uint32_t forget_after)
	{
		std::vector<PairRota::Entry> entries;
		for(Key k : keys)
		{
			PairRota::Entry e;
			e.place.key = k;
			e.index = static_cast<std::uint32_t>(entries.size());
			entries.push_back(e);
		}
		rota.choose(entries, 2, forget_after);
		std::set<Key> taken;
		for(const PairRota::Entry &e : entries)
			taken.insert(e.place.key);
		return taken;
	};
	for(std::uint32_t forget_after : {1u, 2u})
	{
		SCOPED_TRACE(forget_after);
		PairRota rota;
		ASSERT_EQ(turn(rota, {1, 2, 3}, forget_after), (std::set<Key>{1, 2}));
		// Away: the turns move on past 10.
		turn(rota, {10, 11, 12}, forget_after);
		turn(rota, {10, 11, 12}, forget_after);
		std::set<Key> back = turn(rota, {3, 20, 21}, forget_after);
		EXPECT_EQ(back.count(3), forget_after == 2 ? 1u : 0u);
	}
}

/* A round's turns step by step, the keys found each step and those taken:
a turn that reaches the largest key ends the round, whether it went past it,
took exactly the pairs up to it or took every pair, and the next turn starts
again at the smallest key; a turn that finds no pair left at or past its start
takes from the smallest key; and when every pair found fits the window, the
turn takes them all wherever the round stands. */
TEST(PairRotaTest, ARoundEndsAtTheLargestKey)
{
	struct Step
	{
		std::vector<Key> found;
		std::vector<Key> taken;
	};
	const struct
	{
		const char *what;
		std::size_t window;
		std::vector<Step> steps;
	} cases[] = {
	    {"took exactly the pairs up to the largest key",
	     1,
	     {{{10, 20}, {10}}, {{10, 20}, {20}}, {{5, 10, 20}, {5}}, {{5, 10, 20}, {10}}}},
	    {"took every pair", 1, {{{10, 20, 30}, {10}}, {{10, 20, 30}, {20}}, {{30}, {30}}, {{5, 30}, {5}}}},
	    {"went past the largest key", 2, {{{10, 20, 30}, {10, 20}}, {{5, 10, 20, 30}, {30}}, {{5, 10, 20, 30}, {5, 10}}}},
	    {"no pair left at or past the start",
	     1,
	     {{{10, 20, 30}, {10}}, {{10, 20, 30}, {20}}, {{5, 6}, {5}}, {{5, 6}, {6}}, {{5, 6}, {5}}}},
	    {"thinned to the window one turn into a round",
	     2,
	     {{{10, 20, 30, 40, 50}, {10, 20}}, {{5, 30}, {5, 30}}, {{5, 30, 40}, {5, 30}}}},
	    {"thinned to the window with every pair behind the start",
	     2,
	     {{{10, 20, 30, 40, 50}, {10, 20}}, {{5, 10}, {5, 10}}, {{5, 10, 40, 50}, {5, 10}}}},
	};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		PairRota rota;
		for(std::size_t s = 0; s < c.steps.size(); ++s)
		{
			std::size_t left_out = 0;
			std::vector<Key> taken;
			for(const PairRota::Entry &e : RotaTest::round_turn(rota, c.steps[s].found, c.window, left_out))
				taken.push_back(e.place.key);
			EXPECT_EQ(taken, c.steps[s].taken) << "step " << s;
			EXPECT_EQ(left_out, c.steps[s].found.size() - taken.size()) << "step " << s;
		}
	}
}

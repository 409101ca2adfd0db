#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/pair_rota.h"

namespace {

using Key = PairRota::Key;

/* Uses a rota as a step's search does: keeps the bound's worth of keys
nearest the turn's start and starts the next turn at the nearest left out.
Answers the keys taken. */
std::set<Key> step(PairRota &rota, const std::set<Key> &present, std::size_t bound)
{
	rota.start_turn();
	std::vector<Key> keys(present.begin(), present.end());
	std::sort(keys.begin(), keys.end(), [&rota](Key a, Key b) { return rota.distance(a)<rota.distance(b); });
	if(keys.size()>bound)
		rota.next_turn_at(keys[bound]);
	keys.resize(std::min(keys.size(), bound));
	return std::set<Key>(keys.begin(), keys.end());
}

// And as a step shares out its joints: a whole turn from a list.
std::set<Key> step_from_list(PairRota &rota, const std::set<Key> &present, std::size_t bound)
{
	std::vector<Key> keys(present.begin(), present.end());
	rota.choose(keys, bound);
	std::set<Key> taken;
	for(Key k: present)
		if(rota.takes(k))
			taken.insert(k);
	return taken;
}

Key pair_key(std::uint32_t a, std::uint32_t b)
{
	return std::uint64_t(std::min(a, b))<<32 | std::max(a, b);
}

} // namespace

/* Crowds of keys spread in every way a World makes them, steady or
changing: no more keys than the bound are taken in a step, and a key
present step after step is taken within the steps a full round of the most
keys needs. */
TEST(PairRotaTest, EveryKeyIsTakenWithinARound)
{
	const std::size_t bound = 100;
	std::mt19937 random(7);
	auto dense = [](unsigned) {
		std::set<Key> keys;
		for(std::uint32_t i=0; i<1000; ++i)
			keys.insert(pair_key(i/40, 1000+i));
		return keys;
	};
	auto sparse = [](unsigned) {
		std::set<Key> keys;
		std::mt19937 fixed(3);
		while(keys.size()<1000)
			keys.insert(pair_key(fixed()%5000, fixed()%5000+5000));
		return keys;
	};
	// Two clusters far apart: a window sized by one is far too narrow or
	// far too wide for the other.
	auto clusters = [](unsigned) {
		std::set<Key> keys;
		for(std::uint32_t i=0; i<500; ++i)
		{
			keys.insert(pair_key(i, 1000000+i));
			keys.insert(pair_key(3000000+i/100, 3000000+i));
		}
		return keys;
	};
	// A fifth of the keys changes in every step, new pairs among them.
	std::set<Key> moving_keys = sparse(0);
	auto moving = [&](unsigned) {
		for(unsigned i=0; i<200; ++i)
		{
			moving_keys.erase(std::next(moving_keys.begin(), random()%moving_keys.size()));
			moving_keys.insert(pair_key(random()%5000, random()%5000+5000));
		}
		return moving_keys;
	};
	// The crowd grows tenfold, then shrinks back.
	auto growing = [](unsigned step) {
		std::set<Key> keys;
		std::uint32_t n = step<20 ? 300 : step<40 ? 3000 : 300;
		for(std::uint32_t i=0; i<n; ++i)
			keys.insert(pair_key(i%77, 100+i));
		return keys;
	};
	const struct
	{
		const char *what;
		std::function<std::set<Key>(unsigned)> keys;
	} cases[] = {
		{ "dense", dense }, { "sparse", sparse }, { "two clusters", clusters }, { "moving", moving }, { "growing", growing },
	};

	for(const auto &c: cases)
	for(auto stepper: { step, step_from_list })
	{
		SCOPED_TRACE(c.what);
		PairRota rota;
		std::map<Key, unsigned> waits;
		std::size_t most = 0;
		unsigned longest = 0;
		for(unsigned s=0; s<60; ++s)
		{
			std::set<Key> present = c.keys(s);
			most = std::max(most, present.size());
			std::set<Key> taken = stepper(rota, present, bound);
			if(present.size()>bound)
				EXPECT_LE(taken.size(), bound);
			std::map<Key, unsigned> next;
			for(Key k: present)
			{
				unsigned wait = taken.count(k) ? 0 : waits[k]+1;
				next[k] = wait;
				longest = std::max(longest, wait);
			}
			waits.swap(next);
		}
		EXPECT_LE(longest, (most+bound-1)/bound);
	}
}

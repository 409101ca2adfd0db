// The sharing of a step's contact joints, run on plain records together with
// the collision search's round as a World runs them, over every small crowd.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/joint_share.h"
#include "game/world/pair_rota.h"
#include "tests/world/rota_watch.h"

namespace
{

using Key = PairRota::Key;

std::size_t rounded_up(std::size_t n, std::size_t d)
{
	return (n + d - 1) / d;
}

/* The collision search's round over the pairs found, as the World's search
runs it: answers those examined, and sets the steps a round takes. */
std::vector<Key> examine(PairRota &window, const std::vector<Key> &found, std::size_t count, std::uint32_t &sweep)
{
	std::size_t left_out = 0;
	std::vector<Key> examined;
	for(const PairRota::Entry &e : RotaTest::round_turn(window, found, count, left_out))
		examined.push_back(e.place.key);
	sweep = static_cast<std::uint32_t>(std::max<std::size_t>(rounded_up(found.size(), count), 1));
	return examined;
}

} // namespace

/* Every crowd of up to 32 pairs of two bricks found step after step, every
window the search may examine of them and every number of joints left to
them: the search goes round in blocks, and a pair examined goes without a
joint at most ceil(pairs examined with it / joints) - 1 of its steps in a row,
and unexamined at most ceil(found / window) - 1 steps in a row. */
TEST(JointShareTest, SameCrowdEveryStepWithinTheBounds)
{
	const std::size_t most = 32;
	std::vector<std::string> failed;
	for(std::size_t found_count = 1; found_count <= most; ++found_count)
		for(std::size_t window_count = 1; window_count <= found_count; ++window_count)
			for(unsigned joints = 1; joints <= window_count; ++joints)
			{
				std::vector<Key> found;
				// Offered from the largest key down: the search's order is its own.
				for(std::size_t i = found_count; i-- > 0;)
					found.push_back(1000 + 7 * i);
				PairRota window;
				JointShare share;
				std::map<Key, unsigned> without, unexamined;
				unsigned worst_without = 0, worst_unexamined = 0;
				std::size_t round = rounded_up(found_count, window_count);
				std::size_t steps = 2 * round * (rounded_up(window_count, joints) + 1);
				for(std::size_t s = 0; s < steps; ++s)
				{
					std::uint32_t sweep = 1;
					std::vector<Key> examined = examine(window, found, window_count, sweep);
					std::vector<JointShare::Pair> pairs;
					for(Key k : examined)
					{
						JointShare::Pair p;
						p.key = k;
						p.contacts = 1 + int(k % 4);
						pairs.push_back(p);
					}
					unsigned given = share.share(pairs, joints, sweep);
					std::size_t made = 0;
					for(const JointShare::Pair &p : pairs)
						made += p.joints;
					EXPECT_EQ(made, given);
					EXPECT_LE(made, joints);

					unsigned bound = unsigned(rounded_up(pairs.size(), joints) - 1);
					for(const JointShare::Pair &p : pairs)
					{
						unsigned &w = without[p.key];
						w = p.joints ? 0 : w + 1;
						if(w > bound)
							worst_without = std::max(worst_without, w - bound);
					}
					std::set<Key> now(examined.begin(), examined.end());
					for(Key k : found)
					{
						unsigned &u = unexamined[k];
						u = now.count(k) ? 0 : u + 1;
						worst_unexamined = std::max(worst_unexamined, u);
					}
				}
				if(worst_without || worst_unexamined > round - 1)
				{
					std::ostringstream what;
					what << found_count << " found, window " << window_count << ", " << joints
					     << " joints: " << worst_without << " steps past the joints' bound, " << worst_unexamined
					     << " unexamined against " << round - 1;
					failed.push_back(what.str());
				}
			}
	EXPECT_TRUE(failed.empty()) << failed.size() << " crowds past a bound, the first: " << failed.front();
}

namespace
{

/* What a list's turn promises under change, followed from outside: a pair's
wait counts the steps it was in its group's list without a joint, kept while
it is away for up to forget_after steps of a turn; a pair that waited w is
passed over only when at least as many pairs of its list waited as long or
longer as there are joints left to the group. */
class TurnWatch
{
public:
	// Before a step: the waits the group's list brings.
	std::vector<unsigned> waits_of(const std::vector<Key> &list) const
	{
		std::vector<unsigned> w;
		for(Key k : list)
		{
			auto i = waits.find(k);
			w.push_back(i == waits.end() ? 0 : i->second.wait);
		}
		return w;
	}

	// After it: checks the turn and carries the waits on.
	void step(const std::vector<Key> &list, const std::vector<bool> &given, std::size_t left,
	          std::uint32_t forget_after)
	{
		std::vector<unsigned> before = waits_of(list);
		bool turn = list.size() > left || !waits.empty();
		for(std::size_t i = 0; i < list.size(); ++i)
			if(!given[i])
			{
				std::size_t ahead = 0;
				for(unsigned w : before)
					ahead += w >= before[i];
				if(ahead < left)
					++faults;
			}
		std::set<Key> in(list.begin(), list.end());
		for(auto i = waits.begin(); i != waits.end();)
			if(!in.count(i->first) && turn && ++i->second.away > forget_after)
				i = waits.erase(i);
			else
				++i;
		for(std::size_t i = 0; i < list.size(); ++i)
			if(given[i])
				waits.erase(list[i]);
			else
				waits[list[i]] = Wait{before[i] + 1, 0};
	}

	std::size_t faults = 0;

private:
	struct Wait
	{
		unsigned wait;
		std::uint32_t away;
	};
	std::map<Key, Wait> waits;
};

} // namespace

/* Crowds in which pairs come and go, wake and sleep, of all three groups,
over every small size: the joints never pass the budget; each group's turn
keeps its promise with the joints left to it, worked out here from what the
groups before it took; and while the first group leaves two joints or more,
a group with awake pairs gets at least one. */
TEST(JointShareTest, ChangingCrowdsKeepTheTurnsPromise)
{
	const unsigned groups = JointShare::group_count;
	std::size_t faults = 0, starved = 0, over_budget = 0;
	for(std::size_t pool = 1; pool <= 16; ++pool)
		for(std::size_t window_count = 1; window_count <= pool; ++window_count)
			for(unsigned budget = 1; budget <= window_count + 2; ++budget)
				for(unsigned seed = 0; seed < 4; ++seed)
				{
					std::mt19937 random(unsigned(pool * 10007 + window_count * 101 + budget * 7 + seed));
					PairRota window;
					JointShare share;
					TurnWatch watch[groups];
					for(unsigned s = 0; s < 40; ++s)
					{
						// Pairs of two bricks found, and pairs of the other groups.
						std::vector<Key> found;
						std::vector<JointShare::Pair> pairs;
						for(std::size_t i = 0; i < pool; ++i)
						{
							Key k = 100 + 5 * i;
							if(random() % 4 == 0)
								continue;
							switch(random() % 4)
							{
							case 0:
							case 1:
								found.push_back(k);
								break;
							default:
							{
								JointShare::Pair p;
								p.key = k;
								p.group = random() % 3 ? JointGroup::floor_wall_or_item : JointGroup::ball_or_paddle;
								p.contacts = 1 + int(random() % 4);
								p.awake = random() % 5 != 0;
								pairs.push_back(p);
							}
							}
						}
						std::uint32_t sweep = 1;
						for(Key k : examine(window, found, window_count, sweep))
						{
							JointShare::Pair p;
							p.key = k;
							p.contacts = 1 + int(random() % 4);
							p.awake = random() % 5 != 0;
							pairs.push_back(p);
						}
						std::shuffle(pairs.begin(), pairs.end(), random);
						share.share(pairs, budget, sweep);

						std::size_t awake[groups] = {}, joints[groups] = {};
						std::vector<Key> lists[groups];
						std::vector<bool> given[groups];
						for(const JointShare::Pair &p : pairs)
						{
							unsigned g = unsigned(p.group);
							joints[g] += p.joints;
							if(p.awake)
							{
								++awake[g];
								lists[g].push_back(p.key);
								given[g].push_back(p.joints > 0);
							}
							else if(p.joints)
								++faults;
						}
						std::array<std::size_t, groups> left = RotaTest::joints_left(budget, joints, awake[2]);
						std::size_t after_first = budget - std::min<std::size_t>(budget, joints[0]);
						over_budget += joints[0] + joints[1] + joints[2] > budget;
						for(unsigned g = 0; g < groups; ++g)
						{
							over_budget += joints[g] > left[g];
							starved += g && after_first >= 2 && awake[g] && !joints[g];
							watch[g].step(lists[g], given[g], left[g], sweep);
						}
					}
					for(const TurnWatch &w : watch)
						faults += w.faults;
				}
	EXPECT_EQ(over_budget, 0u);
	EXPECT_EQ(starved, 0u);
	EXPECT_EQ(faults, 0u);
}

/* A group's share of the budget, where the floor's pairs bring more contacts
than there are joints and the brick pairs crowd in too: the floor group's
pairs all get one, and extra contacts up to what the brick pairs keep (one
each, up to half); where the floor's pairs alone outnumber what they may take,
they take turns within it. */
TEST(JointShareTest, TheBrickPairsKeepAShare)
{
	const struct
	{
		const char *what;
		unsigned first, floor, bricks, budget;
		// Joints to each group.
		unsigned joints[3];
	} cases[] = {
	    {"everything fits", 2, 3, 4, 40, {8, 12, 16}}, {"floor contacts squeezed", 0, 10, 10, 24, {0, 14, 10}},
	    {"few brick pairs", 0, 10, 3, 24, {0, 21, 3}}, {"floor pairs past half", 0, 20, 20, 24, {0, 12, 12}},
	    {"the ball first", 3, 10, 10, 24, {12, 6, 6}}, {"odd what is left", 0, 20, 20, 25, {0, 13, 12}},
	};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		std::vector<JointShare::Pair> pairs;
		const unsigned counts[3] = {c.first, c.floor, c.bricks};
		for(unsigned g = 0; g < 3; ++g)
			for(unsigned i = 0; i < counts[g]; ++i)
			{
				JointShare::Pair p;
				p.group = JointGroup(g);
				p.contacts = 4;
				p.key = 100 * (g + 1) + i;
				pairs.push_back(p);
			}
		JointShare share;
		EXPECT_EQ(share.share(pairs, c.budget, 1), std::min(c.budget, 4 * (c.first + c.floor + c.bricks)));
		unsigned joints[3] = {};
		for(const JointShare::Pair &p : pairs)
			joints[unsigned(p.group)] += p.joints;
		for(unsigned g = 0; g < 3; ++g)
			EXPECT_EQ(joints[g], c.joints[g]) << g;
	}
}

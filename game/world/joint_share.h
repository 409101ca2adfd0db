/* Shares a step's contact joints out among its touching pairs, within a
budget, on plain records of the pairs so that it runs apart from the physics.

The pairs fall in three groups, served in turn:
1. those with a ball or the paddle get every contact they have, within the
   budget;
2. those with the floor, a wall or a bonus item, whose joints hold one body
   and cost the solver little, get theirs from what group 1 left, less a share
   kept for group 3: the smaller of its awake pairs and half of what group 1
   left;
3. those of two bricks get what is left.
Within a group, with L joints left to it (the budget less the joints given to
the groups before it, less the share kept for the group after it) and n awake
pairs: when L covers them, each gets one and what remains of L goes to further
contacts in the order the pairs came; when n > L, one each goes to the L that
have waited longest, the wait counting only the steps in which the pair was
in the group's list (examined, touching, awake).

What holds:
- The joints given never pass the budget.
- While group 1 leaves at least two joints, groups 2 and 3 never go without:
  group 2 may take at least half of what is left, group 3 keeps at least
  the smaller of its pairs and half.
- Where the same pairs are in a group's list step after step, none of them
  goes without a joint more than ceil(n / L) - 1 of those steps in a row,
  L the fewest joints left to the group in them.  Pairs of one key (the
  paddle's geoms) are told apart only by their order in the list, and the
  bound does not hold for them when they change places (pair_rota.h): no
  World crowds group 1, where they are.  For the pairs of two bricks
  those steps are the steps in which the collision search's round examines
  them, and n the awake touching pairs of their block of that round.
- Under change, each step's turn passes a pair that has waited w steps over
  only when at least L pairs that waited as long or longer are in the list;
  a pair's wait is kept while it is away from the list for up to
  forget_after steps.  Pairs coming back with long waits can then outnumber
  L, and no bound on the steps in a row holds. */
#ifndef GAME_WORLD_JOINT_SHARE_H_
#define GAME_WORLD_JOINT_SHARE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/world/pair_rota.h"

// Who gets joints first.
enum class JointGroup
{
	ball_or_paddle,
	floor_wall_or_item,
	two_bricks
};

class JointShare
{
public:
	static constexpr std::size_t group_count = 3;

	// One touching pair of a step.
	struct Pair
	{
		JointGroup group = JointGroup::two_bricks;
		// The contacts found, at least one.
		int contacts = 1;
		PairRota::Key key = 0;
		// Either object is awake, or one is missing: a pair of two sleeping
		// objects wants no joint.
		bool awake = true;
		// Out: how many of its contacts get a joint.
		int joints = 0;
	};

	/* Sets every pair's joints, those not awake none, and answers the joints
	given.  A pair passed over keeps its wait while it is away from its
	group's list for up to forget_after steps. */
	unsigned share(std::vector<Pair> &, unsigned budget, std::uint32_t forget_after);

private:
	std::array<PairRota, group_count> rotas;
	std::vector<PairRota::Entry> entries;

	static std::size_t index(JointGroup g) { return static_cast<std::size_t>(g); }
	unsigned give(std::vector<Pair> &, JointGroup, std::size_t awake, std::size_t contacts, unsigned limit,
	              std::uint32_t forget_after);
};

#endif

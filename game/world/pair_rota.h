// Shares out a step's bounded work among more touching pairs than it
// covers: the pairs go round in the order of their keys, each step taking
// up where the last one stopped, so that a crowd goes round in as many
// steps as it needs and no pair is passed over step after step, whatever
// order the collision search reports the pairs in.
#ifndef GAME_WORLD_PAIR_ROTA_H_
#define GAME_WORLD_PAIR_ROTA_H_

#include <cstdint>
#include <vector>

#include <ode/ode.h>

class PairRota
{
public:
	/* A pair by the creation numbers of its two objects, the lower in the
	high half: it holds from step to step while both objects live, and
	orders the pairs the same in every run.  Only the low 32 bits of each
	number count, more than a World makes in weeks of play; past them the
	order of a few pairs changes, never which pairs there are. */
	typedef std::uint64_t Key;

	static Key key_of(dGeomID, dGeomID);

	/* Chooses `count` of this step's pairs, given by their keys in any
	order, which it reorders: those whose keys come next, going round,
	from the first key after the last step's choice.  With no more pairs
	than count, all. */
	void choose(std::vector<Key> &keys, std::size_t count);
	// Whether the step's choice took the pair.
	bool takes(const Key &) const;

private:
	// The step's choice runs from `from` up to, not including, `to`, going
	// round; the next step's starts at `to`.
	Key from = 0;
	Key to = 0;
	bool all = true;

	// Keys in the order the choice goes round them from `from`.
	bool comes_before(const Key &, const Key &) const;
};

#endif

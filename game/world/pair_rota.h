// Shares out a step's bounded work among more touching pairs than it
// covers: the pairs go round in the order of their keys, each step taking
// up where the last one stopped, so that a crowd goes round in as many
// steps as it needs and no pair is passed over step after step, whatever
// order the collision search reports the pairs in.
#ifndef GAME_WORLD_PAIR_ROTA_H_
#define GAME_WORLD_PAIR_ROTA_H_

#include <cstddef>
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
	than count, all.  Going round wraps past the largest key the search
	found. */
	void choose(std::vector<Key> &keys, std::size_t count, Key largest);
	// Whether the step's choice took the pair.
	bool takes(Key k) const { return all || comes_before(k, to); }

	/* While a crowd lasts, the pairs the next choice can reach: a search
	need keep only these, a few choices' worth from where the next choice
	starts, and count the rest.  Once a choice has narrowed it, it follows
	the choices round until the crowd ends. */
	bool reaches(Key k) const { return !narrowed || distance(k) <= reach; }
	// The crowd is over: the next search keeps every pair again.
	void end_crowd() { narrowed = false; }

private:
	// The step's choice runs from `from` up to, not including, `to`, going
	// round; the next step's starts at `to`.
	Key from = 0;
	Key to = 0;
	bool all = true;
	// How far past `to` the keys kept reach, in key values, going round
	// keys from 0 up to, not including, ring.
	bool narrowed = false;
	Key reach = 0;
	Key ring = 0;

	// How far k lies past `to`, going round.
	Key distance(Key k) const { return k >= to ? k - to : k + (ring - to); }

	// Keys in the order the choice goes round them from `from`.
	bool comes_before(Key a, Key b) const
	{
		// Keys below `from` come after all the others.
		bool a_wraps = a < from, b_wraps = b < from;
		return a_wraps != b_wraps ? b_wraps : a < b;
	}
};

#endif

// Shares out a step's bounded work among more touching pairs than it
// covers: the pairs take turns in the order of their keys, each step
// starting with the first key after the last step's turn and going round
// past the largest, so that a crowd goes round in as many steps as it needs
// and no pair is passed over step after step, whatever order the collision
// search reports the pairs in and however the keys are spread.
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

	// Starts a step's turn where the last one left off.
	void start_turn() { start = next; }
	// How far a key lies from the turn's start, going round: the turn takes
	// the nearest.
	Key distance(Key k) const { return k - start; }
	// The next turn starts at this key, the nearest the turn left out.
	void next_turn_at(Key k) { next = k; }

	/* A whole turn from a list: chooses `count` of the step's pairs, given
	by their keys in any order, which it reorders; with no more pairs than
	count, all. */
	void choose(std::vector<Key> &keys, std::size_t count);
	// Whether the turn's choice took the pair.
	bool takes(Key k) const { return all || distance(k) < limit; }

private:
	Key start = 0;
	Key next = 0;
	// The choice takes the keys nearer than limit, or all.
	bool all = true;
	Key limit = 0;
};

#endif

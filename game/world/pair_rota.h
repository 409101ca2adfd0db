/* Shares out a step's bounded work among more touching pairs than it covers:
the pairs take turns in the order of their keys, each step starting at the
first pair the last step's turn left out.

Two kinds of turn:
- A round's turn (the collision search's window) takes the pairs from its
  start towards the largest key and stops there: a turn that reaches the last
  pair takes only those up to it and ends the round, and the next starts the
  round again at the smallest key.  A turn that finds no pair left at or past
  its start starts the next round itself, at the smallest key.  When every
  pair found fits the count, the turn takes them all, wherever the round
  stood, and ends it.  So where the same pairs are there step after step, the
  rounds cut them into the same blocks every time: ceil(pairs / count) turns
  a round, each taking count pairs but the last, and every pair taken once a
  round.  A turn going on past the largest key to fill its count would move
  the blocks' edges from round to round, and a pair would meet other pairs in
  every turn; the joints' turn among the pairs a block holds (below) could
  then pass a pair over more often than the block's own round allows.
- A whole turn from a list (`choose`, the joints' turn) goes round past the
  largest key to take exactly its count.

What holds of both:
- A turn takes as many pairs as it may, or all when there are no more, or, for
  a round's turn, all up to the largest key; it takes at least one pair when
  there is one.  Pairs of one key (a paddle is three geoms of one object) are
  told apart by their rank among themselves, so they take turns too and no
  turn stalls.  The rank is a pair's place among those of its key in the
  step's order, not the pair itself: pairs of one key that change places from
  step to step trade their waits, and none of the bounds below holds for them
  (two of one key swapping places every step, with one joint between them,
  leave one without in every step).  Only the paddle's pairs share keys in a
  World, and they are in the joints' first group, which gets every contact it
  has unless its own pairs pass the budget: at most 128 balls and the paddle,
  each touching a handful of objects, stay far below it.
- While a pair waits, every pair a turn takes lies between the turn's start
  and it, and none is taken twice: a pair waits only as long as the turns
  need to take the pairs ahead of it.  Where the same pairs are there step
  after step, a pair is passed over at most ceil(pairs / count) - 1 steps in
  a row.
- Under change, a round takes every pair that is there in all its steps; a
  pair that starts touching behind the round's turns waits for the next
  round.  No bound on the steps holds: a pair that starts touching ahead of
  a waiting one comes before it, so where as many pairs arrive ahead of it in
  every step as a turn takes, the waiting pair is passed over as long as that
  lasts (a test of 300 pairs and a count of 100, a third of them replaced
  ahead of a waiting pair every step, keeps one waiting all 1,000 steps).
  Keeping every pair's wait would bound it, at a cost the collision search
  cannot bear: the crowded levels find a million pairs in a step.
- A list's turn also remembers how long each pair it passed over has waited,
  and takes the longest waiting first: a pair that has waited w turns is
  passed over again only when at least as many pairs that have waited as long
  or longer are in the list as the turn takes.  So where the same pairs are
  in the list turn after turn, none waits more than ceil(pairs / count) - 1
  turns in a row, whatever other lists the rota chose from in between, and
  pairs that start to want one come after those that wait, whatever their
  keys.  Under change that property of each turn is all that holds: pairs
  coming back with long waits can outnumber the count. */
#ifndef GAME_WORLD_PAIR_ROTA_H_
#define GAME_WORLD_PAIR_ROTA_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <ode/ode.h>

class Object;

class PairRota
{
public:
	/* A pair by the creation numbers of its two objects, the lower in the
	high half: it holds from step to step while both objects live, and
	orders the pairs the same in every run.  Only the low 32 bits of each
	number count, more than a World makes in weeks of play; past them the
	order of a few pairs changes, never which pairs there are. */
	typedef std::uint64_t Key;

	// Either object may be null: the barrier, which has none, is one of a kind.
	static Key key_of(const Object *, const Object *);
	static Key key_of(dGeomID, dGeomID);

	// A pair's place in the turns: its key, then its rank among the pairs of
	// that key in the step.
	struct Place
	{
		Key key = 0;
		std::uint32_t rank = 0;

		bool operator==(const Place &o) const { return key == o.key && rank == o.rank; }
		bool operator<(const Place &o) const { return key < o.key || (key == o.key && rank < o.rank); }
	};

	// A pair a turn chooses among.
	struct Entry
	{
		Place place;
		// The turns it has waited; the longest waiting go first.
		std::uint32_t waited = 0;
		// The caller's, for finding the pair again; the pairs taken are
		// answered in its order.
		std::uint32_t index = 0;
	};

	template <typename Item> class Turn;

	// Whether a comes before b in the current turn.
	bool before(const Entry &a, const Entry &b) const
	{
		return a.waited != b.waited ? a.waited > b.waited : nearer(a.place, b.place);
	}

	/* A whole turn from a list, in any order, of pairs of which no two have
	the same key and index: keeps in the list the `count` that come first,
	those that waited longest, then by their places, in the order of their
	indexes; with no more pairs than count, all.  Ranks the pairs of one key
	in the order of their indexes.  A pair that has not been in a list for
	more than forget_after turns is no longer counted as waiting. */
	void choose(std::vector<Entry> &entries, std::size_t count, std::uint32_t forget_after);
	// Pairs passed over by choose that still count as waiting.
	bool has_waiters() const { return !waiters.empty(); }

private:
	struct Waiter
	{
		Place place;
		std::uint32_t waited;
		// Turns since it was last in a list.
		std::uint32_t absent;
	};

	// Where the current turn started, and where the next one starts.
	Place start;
	Place next;
	// Sorted by place.
	std::vector<Waiter> waiters;
	// A list turn's working space, kept from turn to turn.
	struct Slot
	{
		Entry entry;
		// Its place in the list sorted by place.
		std::uint32_t position;
	};
	std::vector<Slot> taken;
	std::vector<bool> passed_over;
	std::vector<Waiter> still_waiting;

	/* Going round from the turn's start: compared by their distance from it
	as one 96-bit number, key above rank, so that the pairs of the start's key
	ranked below the start's come last. */
	bool nearer(const Place &a, const Place &b) const
	{
		std::uint32_t ra = a.rank - start.rank, rb = b.rank - start.rank;
		Key ka = a.key - start.key - (a.rank < start.rank), kb = b.key - start.key - (b.rank < start.rank);
		return ka != kb ? ka < kb : ra < rb;
	}
};

/* One step's turn, fed one pair at a time, as the collision search finds
them: keeps up to count items in the order offered, past that those that
come first in a heap, without holding the others.  Item has a public member
`PairRota::Entry entry`.  A round's turn (wraps false) stops at the largest
key; a list's turn goes round past it. */
template <typename Item> class PairRota::Turn
{
public:
	// Starts where the last turn left off, with kept emptied.
	Turn(PairRota &r, std::vector<Item> &k, std::size_t c, bool w = true) : rota(r), kept(k), count(c), wraps(w)
	{
		rota.start = rota.next;
		kept.clear();
	}
	Turn(const Turn &) = delete;
	Turn &operator=(const Turn &) = delete;

	void offer(const Item &item)
	{
		++offered;
		if(kept.size() < count)
		{
			kept.push_back(item);
			return;
		}
		auto later = [this](const Item &a, const Item &b) { return rota.before(a.entry, b.entry); };
		if(count && !heaped)
		{
			// The item that comes last on top.
			std::make_heap(kept.begin(), kept.end(), later);
			heaped = true;
		}
		Entry out = item.entry;
		if(count && later(item, kept.front()))
		{
			std::pop_heap(kept.begin(), kept.end(), later);
			out = kept.back().entry;
			kept.back() = item;
			std::push_heap(kept.begin(), kept.end(), later);
		}
		if(offered == count + 1 || rota.before(out, first_left_out))
			first_left_out = out;
	}

	/* Ends the turn: kept holds the items taken, in the order of their
	indexes, and the next turn starts at the first left out, or at the
	smallest key when this turn ended a round.  Answers how many were left
	out. */
	std::size_t finish()
	{
		std::size_t left_out = offered - kept.size();
		bool round_ended = false;
		if(!wraps)
		{
			const Place &start = rota.start;
			auto behind = [&start](const Item &i) { return i.entry.place < start; };
			/* With no pair left at or past the start, the last round ended
			where this turn starts, and this turn starts the next round at the
			smallest key: the pairs it took come first from there. */
			bool new_round = std::all_of(kept.begin(), kept.end(), behind);
			bool went_past = !new_round && std::any_of(kept.begin(), kept.end(), behind);
			// It took every pair, went past the largest key, or left out only
			// pairs behind its start.
			round_ended = !left_out || went_past || (!new_round && first_left_out.place < start);
			// Those past the largest key wait for the next round, but where
			// every pair fits the turn there is no round to wait for.
			if(went_past && left_out)
			{
				kept.erase(std::remove_if(kept.begin(), kept.end(), behind), kept.end());
				left_out = offered - kept.size();
			}
		}
		if(round_ended)
			rota.next = Place();
		else if(left_out)
			rota.next = first_left_out.place;
		if(heaped)
			std::sort(kept.begin(), kept.end(),
			          [](const Item &a, const Item &b) { return a.entry.index < b.entry.index; });
		return left_out;
	}

	std::size_t get_offered() const { return offered; }

private:
	PairRota &rota;
	std::vector<Item> &kept;
	std::size_t count;
	bool wraps;
	std::size_t offered = 0;
	bool heaped = false;
	Entry first_left_out;
};

#endif

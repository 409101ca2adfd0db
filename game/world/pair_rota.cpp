#include "game/world/pair_rota.h"

#include <limits>

#include "game/world/object.h"

PairRota::Key PairRota::key_of(const Object *o1, const Object *o2)
{
	auto number = [](const Object *obj) -> std::uint32_t
	{ return obj ? static_cast<std::uint32_t>(obj->get_creation()) : std::numeric_limits<std::uint32_t>::max(); };
	std::uint64_t a = number(o1), b = number(o2);
	return a < b ? (a << 32 | b) : (b << 32 | a);
}

PairRota::Key PairRota::key_of(dGeomID g1, dGeomID g2)
{
	return key_of(static_cast<const Object *>(dGeomGetData(g1)), static_cast<const Object *>(dGeomGetData(g2)));
}

void PairRota::choose(std::vector<Entry> &entries, std::size_t count, std::uint32_t forget_after)
{
	// By place: the pairs of one key ranked in the order of their indexes,
	// and each given its wait.
	std::sort(entries.begin(), entries.end(),
	          [](const Entry &a, const Entry &b)
	          { return a.place.key != b.place.key ? a.place.key < b.place.key : a.index < b.index; });
	auto w = waiters.begin();
	for(std::size_t i = 0; i < entries.size(); ++i)
	{
		Entry &e = entries[i];
		e.place.rank = (i && entries[i - 1].place.key == e.place.key ? entries[i - 1].place.rank + 1 : 0);
		while(w != waiters.end() && w->place < e.place)
			++w;
		e.waited = (w != waiters.end() && w->place == e.place ? w->waited : 0);
	}

	Turn<Slot> turn(*this, taken, count);
	for(std::size_t i = 0; i < entries.size(); ++i)
		turn.offer(Slot{entries[i], static_cast<std::uint32_t>(i)});
	turn.finish();
	passed_over.assign(entries.size(), true);
	for(const Slot &s : taken)
		passed_over[s.position] = false;

	// Those passed over wait one turn longer; those not in the list keep
	// their waits for a while.
	still_waiting.clear();
	w = waiters.begin();
	auto absent_until = [&](const Place *limit)
	{
		for(; w != waiters.end() && (!limit || w->place < *limit); ++w)
			if(w->absent < forget_after)
				still_waiting.push_back(Waiter{w->place, w->waited, w->absent + 1});
	};
	for(std::size_t i = 0; i < entries.size(); ++i)
	{
		const Entry &e = entries[i];
		absent_until(&e.place);
		if(w != waiters.end() && w->place == e.place)
			++w;
		if(passed_over[i])
			still_waiting.push_back(Waiter{e.place, e.waited + 1, 0});
	}
	absent_until(nullptr);
	waiters.swap(still_waiting);

	// Answered in the order of the caller's indexes.
	std::sort(taken.begin(), taken.end(), [](const Slot &a, const Slot &b) { return a.entry.index < b.entry.index; });
	entries.clear();
	for(const Slot &s : taken)
		entries.push_back(s.entry);
}

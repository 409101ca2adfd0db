// Keeps the boxes of a level's bricks as they load or as the editor places
// them, and refuses a brick that would pile too many of them on one point
// or make too many overlapping pairs: every such pair pushes apart in every
// step, so their number bounds what the physics has to do.
#ifndef GAME_WORLD_BRICK_OVERLAP_H_
#define GAME_WORLD_BRICK_OVERLAP_H_

#include <cstdint>
#include <unordered_map>
#include <vector>

class BrickType;

class BrickOverlap
{
public:
	/* A brick's collision box: a rectangle in the floor plane, turned by the
	brick's angle, and a height range.  Two boxes overlap when they share
	space; boxes that only touch do not. */
	struct Box
	{
		float x, y;
		float half[2];
		float cos, sin;
		float lo, hi;

		bool operator==(const Box &) const;
	};

	enum Result
	{
		KEPT,
		// More than the depth limit would overlap at one point.
		TOO_DEEP,
		// More than the pair limit of pairs would overlap.
		TOO_MANY_PAIRS
	};

	/* The most bricks a level may make overlap at one point, which also
	bounds how many pieces an explosion piles on one spot. */
	static constexpr unsigned max_overlap = 8;

private:
	struct Kept
	{
		Box box;
		float env_lo[2], env_hi[2];
		// The kept boxes that this one overlaps.
		std::vector<std::uint32_t> partners;
		bool alive;
		bool big;
	};

	// The upright bounds of each kept box, packed for the scans.
	struct Bounds
	{
		float lo[3];
		float hi[3];
	};

	unsigned depth_limit;
	unsigned pair_limit;
	unsigned pairs;
	std::vector<Kept> kept;
	std::vector<Bounds> bounds;
	std::vector<std::uint32_t> free_slots;
	// Cells a unit wide, each listing the boxes reaching into it; a box that
	// would take many cells goes to the big list instead.
	std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells;
	std::vector<std::uint32_t> big;
	mutable std::vector<unsigned> marks;
	mutable unsigned mark;

public:
	BrickOverlap(unsigned depth_limit, unsigned pair_limit);

	/* The space a brick's collision box takes in the World: centred half a
	unit above its layer and 0.02 smaller than the type's size. */
	static Box brick_box(const BrickType &, float x, float y, float layer, float angle);

	// Keeps the box, or keeps nothing and tells the limit it would break.
	// The depth is told first when both would break.
	Result add(const Box &);

	// Takes out one kept box equal to the given one; false when none is.
	bool remove(const Box &);

	unsigned get_pairs() const { return pairs; }

	/* The most boxes that overlap at one point inside the given one, itself
	included.  Turned boxes count by the upright boxes around them, and only
	where each pair of them overlaps, so the figure may be a little high for
	turned bricks but never low. */
	unsigned depth_within(const Box &) const;

private:
	std::vector<std::uint32_t> partners_of(const Box &) const;
	template<typename F>
	void for_cells(const Kept &, F) const;
	unsigned deepest(const Box &, const std::vector<std::uint32_t> &, unsigned stop) const;
	unsigned next_mark() const;
};

#endif

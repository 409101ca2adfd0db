// Keeps the boxes of a level's bricks as they load and tells how many of them
// overlap at one point, so that a level piling bricks on one spot can be
// refused before the physics has to push every pair of them apart in every
// step.
#ifndef GAME_WORLD_BRICK_OVERLAP_H_
#define GAME_WORLD_BRICK_OVERLAP_H_

#include <vector>

class BrickType;

class BrickOverlap
{
public:
	// Upright and half-open on every axis, so that bricks that only touch do
	// not overlap.
	struct Box
	{
		float lo[3];
		float hi[3];
	};

private:
	unsigned limit;
	std::vector<Box> boxes;

public:
	// At most limit boxes may overlap at any one point.
	explicit BrickOverlap(unsigned limit);

	/* The space a brick's collision box takes in the World: centred half a
	unit above its layer, and widened to the upright box around it when the
	brick is turned. */
	static Box brick_box(const BrickType &, float x, float y, float layer, float angle);

	// Keeps the box and answers true, or answers false and keeps nothing when
	// more than the limit would then overlap at one point.
	bool add(const Box &);

	// The most boxes that overlap at one point inside the given one, itself
	// included; counts stop a little past the limit.
	unsigned depth_within(const Box &) const;
};

#endif

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/brick_overlap.h"
#include "game/world/brick_type.h"

namespace {

typedef BrickOverlap::Box Box;

Box cube(float x, float y, float z, float side = 1)
{
	return Box{ { x, y, z }, { x+side, y+side, z+side } };
}

} // namespace

// The most boxes that share one point.
TEST(BrickOverlapTest, DeepestPointOfBoxes)
{
	const struct
	{
		const char *what;
		std::vector<Box> boxes;
		unsigned depth;
	} cases[] = {
		{ "none", {}, 0 },
		{ "side by side only touch", { cube(0, 0, 0), cube(1, 0, 0), cube(0, 1, 0), cube(0, 0, 1) }, 1 },
		{ "three on one spot", { cube(0, 0, 0), cube(0, 0, 0), cube(0, 0, 0) }, 3 },
		// Every pair overlaps, and all share the corner near (0.5, 0.5, 0.5).
		{ "eight around a corner", {
			cube(0, 0, 0), cube(0.4f, 0, 0), cube(0, 0.4f, 0), cube(0.4f, 0.4f, 0),
			cube(0, 0, 0.4f), cube(0.4f, 0, 0.4f), cube(0, 0.4f, 0.4f), cube(0.4f, 0.4f, 0.4f) }, 8 },
		// Each overlaps the next, yet no point lies in three.
		{ "a chain", { cube(0, 0, 0), cube(0.6f, 0, 0), cube(1.2f, 0, 0), cube(1.8f, 0, 0) }, 2 },
		// Pairwise overlapping in the plane, and apart in height.
		{ "two piles", { cube(0, 0, 0), cube(0.5f, 0.5f, 0), cube(0, 0, 2), cube(0.5f, 0.5f, 2), cube(0.2f, 0.2f, 2) }, 3 },
		// A long flat slab under a row of cubes that each reach into it.
		{ "slab and row", { Box{ { 0, 0, 0 }, { 10, 1, 1 } }, cube(1, 0, 0.5f), cube(2.5f, 0, 0.5f), cube(3, 0, 0.5f) }, 3 },
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.what);
		BrickOverlap overlap(1000);
		for(const Box &b: c.boxes)
			ASSERT_TRUE(overlap.add(b));
		EXPECT_EQ(overlap.depth_within(Box{ { -100, -100, -100 }, { 100, 100, 100 } })-1, c.depth);
	}
}

// The box that would make one too many is refused and not kept.
TEST(BrickOverlapTest, RefusesPastTheLimitAndKeepsWhatWasAllowed)
{
	BrickOverlap overlap(3);
	for(int i=0; i<3; ++i)
		EXPECT_TRUE(overlap.add(cube(i*0.1f, 0, 0)));
	EXPECT_FALSE(overlap.add(cube(0.25f, 0, 0)));
	// Further along only two of the three reach.
	EXPECT_TRUE(overlap.add(cube(1.05f, 0, 0)));
	EXPECT_EQ(overlap.depth_within(cube(0.25f, 0, 0)), 4u);
}

// A brick's box is its collision box, half a unit above its layer, widened
// upright around it when it is turned.
TEST(BrickOverlapTest, BrickBoxFollowsTheWorld)
{
	BrickType type;
	Box flat = BrickOverlap::brick_box(type, 3, 4, 2, 0);
	EXPECT_FLOAT_EQ(flat.lo[0], 2.51f);
	EXPECT_FLOAT_EQ(flat.hi[1], 4.49f);
	EXPECT_FLOAT_EQ(flat.lo[2], 2.01f);
	EXPECT_FLOAT_EQ(flat.hi[2], 2.99f);
	Box turned = BrickOverlap::brick_box(type, 0, 0, 0, std::atan(1.0f));
	EXPECT_NEAR(turned.hi[0], 0.98f/std::sqrt(2.0f), 1e-5);
	EXPECT_NEAR(turned.lo[1], -0.98f/std::sqrt(2.0f), 1e-5);
}

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/brick_overlap.h"
#include "game/world/brick_type.h"

namespace {

typedef BrickOverlap::Box Box;

Box block(float x, float y, float z, float sx, float sy, float sz)
{
	return Box{ x+sx/2, y+sy/2, { sx/2, sy/2 }, 1, 0, z, z+sz };
}

Box cube(float x, float y, float z, float side = 1)
{
	return block(x, y, z, side, side, side);
}

// A unit square on the floor turned by the angle about its centre.
Box turned(float x, float y, float angle)
{
	return Box{ x, y, { 0.5f, 0.5f }, std::cos(angle), std::sin(angle), 0, 1 };
}

const float eighth = std::atan(1.0f);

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
		{ "slab and row", { block(0, 0, 0, 10, 1, 1), cube(1, 0, 0.5f), cube(2.5f, 0, 0.5f), cube(3, 0, 0.5f) }, 3 },
		// Squares turned an eighth, corner to corner: the upright boxes
		// around them meet, the squares do not.
		{ "turned corners apart", { turned(0, 0, eighth), turned(0.8f, 0.8f, eighth) }, 1 },
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.what);
		BrickOverlap overlap(1000, 1000);
		for(const Box &b: c.boxes)
			ASSERT_EQ(overlap.add(b), BrickOverlap::KEPT);
		EXPECT_EQ(overlap.depth_within(cube(-100, -100, -100, 200))-1, c.depth);
	}
}

// The box that would make one too many at a point is refused and not kept.
TEST(BrickOverlapTest, RefusesPastTheDepthAndKeepsWhatWasAllowed)
{
	BrickOverlap overlap(3, 1000);
	for(int i=0; i<3; ++i)
		EXPECT_EQ(overlap.add(cube(i*0.1f, 0, 0)), BrickOverlap::KEPT);
	EXPECT_EQ(overlap.add(cube(0.25f, 0, 0)), BrickOverlap::TOO_DEEP);
	// Further along only two of the three reach.
	EXPECT_EQ(overlap.add(cube(1.05f, 0, 0)), BrickOverlap::KEPT);
	EXPECT_EQ(overlap.depth_within(cube(0.25f, 0, 0)), 4u);
	EXPECT_EQ(overlap.get_pairs(), 3u+2u);
}

// Pairs count where the turned rectangles and the heights overlap, never
// where they only touch; one past the limit is refused, and taking a box
// out makes room again.
TEST(BrickOverlapTest, CountsOverlappingPairsUpToTheLimit)
{
	const struct
	{
		const char *what;
		Box a, b;
		bool overlap;
	} pairs[] = {
		{ "side by side", cube(0, 0, 0), cube(1, 0, 0), false },
		{ "one on the other", cube(0, 0, 0), cube(0, 0, 1), false },
		{ "into each other", cube(0, 0, 0), cube(0.9f, 0.9f, 0.9f), true },
		// The upright boxes around them overlap; the squares are apart.
		{ "turned corners apart", turned(0, 0, eighth), turned(1.1f, 1.1f, eighth), false },
		{ "turned corners into each other", turned(0, 0, eighth), turned(0.6f, 0.6f, eighth), true },
		{ "turned a quarter, touching", turned(0, 0, 2*eighth), turned(1, 0, 2*eighth), false },
		{ "a corner into a side", turned(0, 0, 0), turned(1.2f, 0, eighth), true },
		{ "a corner near a side", turned(0, 0, 0), turned(1.25f, 0, eighth), false },
	};
	for(const auto &p: pairs)
	{
		SCOPED_TRACE(p.what);
		BrickOverlap overlap(8, 1000);
		ASSERT_EQ(overlap.add(p.a), BrickOverlap::KEPT);
		ASSERT_EQ(overlap.add(p.b), BrickOverlap::KEPT);
		EXPECT_EQ(overlap.get_pairs(), unsigned(p.overlap));
	}

	BrickOverlap overlap(8, 4);
	EXPECT_EQ(overlap.add(block(0, 0, 0, 10, 1, 1)), BrickOverlap::KEPT);
	for(int i=0; i<4; ++i)
		EXPECT_EQ(overlap.add(cube(i*2, 0, 0.5f)), BrickOverlap::KEPT);
	EXPECT_EQ(overlap.add(cube(8, 0, 0.5f)), BrickOverlap::TOO_MANY_PAIRS);
	// Touching makes no pair.
	EXPECT_EQ(overlap.add(cube(10, 0, 0)), BrickOverlap::KEPT);
	EXPECT_FALSE(overlap.remove(cube(3, 0, 0.5f)));
	EXPECT_TRUE(overlap.remove(cube(2, 0, 0.5f)));
	EXPECT_EQ(overlap.get_pairs(), 3u);
	EXPECT_EQ(overlap.add(cube(8, 0, 0.5f)), BrickOverlap::KEPT);
	EXPECT_TRUE(overlap.remove(block(0, 0, 0, 10, 1, 1)));
	EXPECT_EQ(overlap.get_pairs(), 0u);
	EXPECT_EQ(overlap.add(cube(0, 0, 0.4f)), BrickOverlap::KEPT);
	EXPECT_EQ(overlap.get_pairs(), 1u);
}

// Boxes of every size, long ones across many cells among them, added and
// taken out in any order, count the pairs a plain look at every pair finds.
TEST(BrickOverlapTest, PairsMatchEveryPairLookedAt)
{
	std::mt19937 random(42);
	// On a sixteenth of a unit, so that boxes either touch or overlap by
	// more than rounding.
	std::uniform_int_distribution<int> pos(-320, 320), size(1, 48), height(0, 48);
	auto at = [&random](std::uniform_int_distribution<int> &d) { return d(random)/16.0f; };
	std::vector<Box> boxes;
	for(unsigned i=0; i<400; ++i)
	{
		float sx = at(size), sy = at(size);
		if(i%10==0)
			(i%20 ? sx : sy) *= 15;
		boxes.push_back(block(at(pos), at(pos), at(height), sx, sy, at(size)));
	}
	auto expected = [&boxes](unsigned first, unsigned end) {
		unsigned n = 0;
		for(unsigned i=first; i<end; ++i)
			for(unsigned j=i+1; j<end; ++j)
			{
				const Box &a = boxes[i], &b = boxes[j];
				n += (std::fabs(a.x-b.x)<a.half[0]+b.half[0] && std::fabs(a.y-b.y)<a.half[1]+b.half[1] &&
					a.lo<b.hi && b.lo<a.hi);
			}
		return n;
	};

	BrickOverlap overlap(1000, 100000);
	for(const Box &b: boxes)
		ASSERT_EQ(overlap.add(b), BrickOverlap::KEPT);
	EXPECT_EQ(overlap.get_pairs(), expected(0, boxes.size()));
	for(unsigned i=0; i<200; ++i)
		ASSERT_TRUE(overlap.remove(boxes[i]));
	EXPECT_EQ(overlap.get_pairs(), expected(200, boxes.size()));
	for(unsigned i=0; i<100; ++i)
		ASSERT_EQ(overlap.add(boxes[i]), BrickOverlap::KEPT);
	boxes.erase(boxes.begin()+100, boxes.begin()+200);
	EXPECT_EQ(overlap.get_pairs(), expected(0, boxes.size()));
}

// A brick's box is its collision box, half a unit above its layer, turned
// with it.
TEST(BrickOverlapTest, BrickBoxFollowsTheWorld)
{
	BrickType type;
	Box flat = BrickOverlap::brick_box(type, 3, 4, 2, 0);
	EXPECT_FLOAT_EQ(flat.x, 3);
	EXPECT_FLOAT_EQ(flat.y, 4);
	EXPECT_FLOAT_EQ(flat.half[0], 0.49f);
	EXPECT_FLOAT_EQ(flat.lo, 2.01f);
	EXPECT_FLOAT_EQ(flat.hi, 2.99f);
	Box quarter = BrickOverlap::brick_box(type, 0, 0, 0, 2*eighth);
	EXPECT_NEAR(quarter.cos, 0, 1e-6);
	EXPECT_NEAR(quarter.sin, 1, 1e-6);
}

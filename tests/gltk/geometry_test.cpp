#include <sstream>

#include <gtest/gtest.h>

#include "kov/gltk/alignment.h"
#include "kov/gltk/geometry.h"
#include "kov/gltk/sides.h"
#include "kov/gltk/state.h"
#include "tests/support/gl_test_context.h"

using namespace Kov::GLtk;

TEST(GeometryTest, HitTests)
{
	Geometry one(5, 5, 1, 1);
	EXPECT_TRUE(one.is_inside(5, 5));
	for(auto p : {std::make_pair(4, 5), {6, 5}, {5, 4}, {5, 6}})
		EXPECT_FALSE(one.is_inside(p.first, p.second)) << p.first << "," << p.second;

	Geometry empty(0, 0, 0, 10);
	EXPECT_FALSE(empty.is_inside(0, 0));
	EXPECT_FALSE(empty.is_inside_relative(0, 0));

	Geometry g(-10, 20, 30, 40);
	EXPECT_TRUE(g.is_inside(-10, 20));
	EXPECT_TRUE(g.is_inside(19, 59));
	EXPECT_FALSE(g.is_inside(20, 59));
	EXPECT_TRUE(g.is_inside_relative(0, 0));
	EXPECT_TRUE(g.is_inside_relative(29, 39));
	EXPECT_FALSE(g.is_inside_relative(-1, 0));
	EXPECT_FALSE(g.is_inside_relative(30, 0));
}

TEST(GeometryTest, Placement)
{
	struct Case
	{
		float align_x, align_y, fill_x, fill_y;
		Geometry rect;
		Geometry outer;
		unsigned top, right, bottom, left;
		bool with_margin;
		Geometry expected;
	};
	const Case cases[] = {
	    // Fill 1 with margins of 2 covers the outer rectangle less them.
	    {0, 0, 1, 1, {0, 0, 10, 10}, {0, 0, 100, 40}, 2, 2, 2, 2, true, {2, 2, 96, 36}},
	    // Fill 0, centred between a left margin of 4 and a right one of 6.
	    {0.5f, 0, 0, 0, {0, 0, 10, 10}, {0, 0, 100, 10}, 0, 6, 0, 4, true, {44, 0, 10, 10}},
	    // Too wide for the space inside the margins: keeps its size at the margin.
	    {0.5f, 0.5f, 1, 1, {0, 0, 95, 10}, {0, 0, 100, 10}, 0, 3, 0, 3, true, {3, 0, 95, 10}},
	    // Margins wider than the outer rectangle.
	    {1, 1, 1, 1, {0, 0, 5, 5}, {0, 0, 10, 10}, 8, 8, 8, 8, true, {8, 8, 5, 5}},
	    // Without margins: centred part of a 30 by 20 widget.
	    {0.5f, 0.5f, 0, 0, {0, 0, 10, 10}, {0, 0, 30, 20}, 0, 0, 0, 0, false, {10, 5, 10, 10}},
	    // Half the free space, then aligned right in what is left; truncated.
	    {1, 0, 0.5f, 0, {1, 2, 10, 10}, {7, 9, 21, 10}, 0, 0, 0, 0, false, {7, 2, 15, 10}},
	    // Outer no larger: nothing moves.
	    {1, 1, 1, 1, {3, 4, 50, 50}, {0, 0, 50, 20}, 0, 0, 0, 0, false, {3, 4, 50, 50}},
	    // A widget 4294967295 wide: the filled width rounds up to 2^32 as a
	    // float and the shift passes any int; both stop at their limits.
	    {0, 0, 1, 0, {0, 0, 10, 10}, {0, 0, 4294967295u, 10}, 0, 0, 0, 0, false, {0, 0, 4294967295u, 10}},
	    {1, 0, 0, 0, {0, 0, 10, 10}, {0, 0, 4294967295u, 10}, 0, 0, 0, 0, true, {2147483647, 0, 10, 10}},
	    // Factors outside 0 to 1 (undefined in meaning) stay within the types.
	    {1e30f, 0, 1e30f, -1e30f, {5, 5, 10, 10}, {0, 0, 100, 100}, 0, 0, 0, 0, false, {-2147483647 - 1, 5, 4294967295u, 0}},
	};
	for(const Case &c : cases)
	{
		Alignment a;
		a.align_x = c.align_x;
		a.align_y = c.align_y;
		a.fill_x = c.fill_x;
		a.fill_y = c.fill_y;
		Sides m;
		m.top = c.top;
		m.right = c.right;
		m.bottom = c.bottom;
		m.left = c.left;
		Geometry r = c.rect;
		if(c.with_margin)
			a.apply(r, c.outer, m);
		else
			a.apply(r, c.outer);
		SCOPED_TRACE(&c - cases);
		EXPECT_EQ(r.x, c.expected.x);
		EXPECT_EQ(r.y, c.expected.y);
		EXPECT_EQ(r.w, c.expected.w);
		EXPECT_EQ(r.h, c.expected.h);
	}
}

TEST(GeometryTest, ReadsStates)
{
	const std::pair<const char *, int> good[] = {
	    {"NORMAL", 0},          {"HOVER", 1},        {"HOVER_ACTIVE", 3},
	    {"FOCUS_DISABLED", 12}, {"NORMAL_HOVER", 1}, {"HOVER_ACTIVE_FOCUS_DISABLED", 15},
	};
	for(const auto &c : good)
	{
		std::istringstream in(c.first);
		State s = DISABLED;
		in >> s;
		EXPECT_FALSE(in.fail()) << c.first;
		EXPECT_EQ(static_cast<int>(s), c.second) << c.first;
	}
	for(const char *bad : {"hover", "", "HOVER_", "ACTIVE_BOGUS"})
	{
		std::istringstream in(bad);
		State s = NORMAL;
		in >> s;
		EXPECT_TRUE(in.fail()) << bad;
	}
	// The bits before a bad word are kept.
	std::istringstream in("ACTIVE_BOGUS");
	State s;
	in >> s;
	EXPECT_EQ(s, ACTIVE);
}

TEST(GeometryTest, SidesLoader)
{
	Sides s;
	KovTest::load_text(s, "left 4; right 5; top 6; bottom 7;");
	EXPECT_EQ(s.left, 4u);
	EXPECT_EQ(s.right, 5u);
	EXPECT_EQ(s.top, 6u);
	EXPECT_EQ(s.bottom, 7u);
	KovTest::expect_load_errors<Sides>({
	    {"top 1 2;", "test.data:1:\ntest.data:1: Wrong number of arguments"},
	    {"left \"x\";", "test.data:1:\nType mismatch"},
	});
}

/*
 * Tests selection picking. select_buffer registers a PickHit vector, which render_mode fills when
 * it leaves GL_SELECT. Each named group whose drawing falls inside the view gives one hit,
 * carrying the name stack at that time. The file also checks that UserClipPlane enables a plane,
 * clips against it and disables it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/gl/immediate.h"
#include "kov/gl/select.h"
#include "kov/gl/user_clip_plane.h"

using namespace Kov::GL;

namespace {

// Fills x0 to x1 across the full height from 0 to 64.
void quad(float x0, float x1)
{
	Immediate imm(VERTEX2);
	imm.begin(QUADS);
	imm.vertex(x0, 0);
	imm.vertex(x1, 0);
	imm.vertex(x1, 64);
	imm.vertex(x0, 64);
	imm.end();
}

// Picks around x with a view two units wide, as a pick matrix would.
std::vector<PickHit> pick(double x0, double x1)
{
	std::vector<PickHit> hits;
	select_buffer(&hits);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	// Narrows the view to x0..x1 and y 31..33, so only quads crossing that box record hits.
	glOrtho(x0, x1, 31, 33, -1, 1);
	glMatrixMode(GL_MODELVIEW);
	render_mode(GL_SELECT);
	init_names();
	push_name(7);
	quad(0, 32);
	pop_name();
	push_name(9);
	quad(32, 64);
	pop_name();
	// Leaving select mode returns the hit count and fills hits.
	int count = render_mode(GL_RENDER);
	EXPECT_EQ(count, static_cast<int>(hits.size()));
	return hits;
}

} // namespace


TEST(SelectTest, PickRegionReportsTheQuadsUnderIt)
{
	KovTest::reset_view();
	std::vector<PickHit> left = pick(15, 17);
	ASSERT_EQ(left.size(), 1u);
	EXPECT_EQ(left[0].names, std::vector<unsigned>{ 7 });

	std::vector<PickHit> both = pick(30, 34);
	ASSERT_EQ(both.size(), 2u);
	EXPECT_EQ(both[0].names, std::vector<unsigned>{ 7 });
	EXPECT_EQ(both[1].names, std::vector<unsigned>{ 9 });

	// 100..102 lies to the right of both quads, so nothing is hit.
	EXPECT_TRUE(pick(100, 102).empty());
}

TEST(SelectTest, NestedNamesAndRepeatedPasses)
{
	KovTest::reset_view();
	std::vector<PickHit> hits;
	select_buffer(&hits);
	// Registering the same vector twice still yields one hit per group.
	select_buffer(&hits);
	render_mode(GL_SELECT);
	init_names();
	push_name(7);
	push_name(3);
	quad(0, 32);
	pop_name();
	pop_name();
	render_mode(GL_RENDER);
	render_mode(GL_SELECT);
	init_names();
	push_name(9);
	quad(32, 64);
	// Hits from this second select pass are appended after the first pass, giving two in total.
	render_mode(GL_RENDER);
	// Leaving the normal render mode parses nothing.
	render_mode(GL_RENDER);
	ASSERT_EQ(hits.size(), 2u);
	EXPECT_EQ(hits[0].names, (std::vector<unsigned>{ 7, 3 }));
	EXPECT_EQ(hits[1].names, std::vector<unsigned>{ 9 });
}

TEST(SelectTest, OverflowReadsOnlyWithinTheBuffer)
{
	KovTest::reset_view();
	std::vector<PickHit> hits;
	select_buffer(&hits);
	render_mode(GL_SELECT);
	init_names();
	// Each hit holds 3+60 words; twenty of them overflow the 1024 words.
	for(unsigned i=0; i<20; ++i)
	{
		for(unsigned j=0; j<60; ++j)
			push_name(i);
		quad(0, 64);
		for(unsigned j=0; j<60; ++j)
			pop_name();
	}
	// A negative count reports overflow. Only whole hits within the 1024 words are read: 1024 / 63
	// is 16.
	int count = render_mode(GL_RENDER);
	EXPECT_LT(count, 0);
	EXPECT_LE(hits.size(), 16u);
	for(const PickHit &h: hits)
		EXPECT_EQ(h.names.size(), 60u);
}

TEST(UserClipPlaneTest, KeepsThePositiveSide)
{
	KovTest::reset_view();
	// The plane x - 20 >= 0 keeps x from 20 upward, so pixel 10 stays black and pixel 30 is drawn.
	// Disabling the plane afterwards does not change what was already drawn.
	UserClipPlane(1, 0, 0, -20).apply_to(2);
	EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE2));
	quad(0, 64);
	UserClipPlane::disable(2);
	EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE2));
	EXPECT_EQ(KovTest::read_pixel(10, 32), KovTest::black);
	EXPECT_EQ(KovTest::read_pixel(30, 32), (KovTest::Pixel{ 255, 255, 255, 255 }));
}

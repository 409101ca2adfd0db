/*
 * Tests PrimitiveBuilder through a subclass that logs each hook it receives, then Immediate, which
 * draws what it collects. Each vertex() appends to the VertexArray and passes the new index to
 * element_(), and element() passes its own index. end_() runs with the array as filled, and the
 * array is not emptied between batches. Misuse tests check each refusal message and that nothing
 * reaches the array. Immediate tests draw into the shared test window and read pixels back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/core/exception.h"
#include "kov/gl/immediate.h"
#include "kov/gl/vertex_array.h"

using namespace Kov::GL;

namespace {

// Records the hooks that the base calls.
class RecordingBuilder: public PrimitiveBuilder
{
public:
	std::vector<std::string> calls;

	explicit RecordingBuilder(VertexArray &a): PrimitiveBuilder(a) { }

protected:
	void begin_() override { calls.push_back("begin"); }
	void end_() override { calls.push_back("end "+std::to_string(array.size())); }
	void element_(unsigned i) override { calls.push_back(std::to_string(i)); }
};

} // namespace


TEST(PrimitiveBuilderTest, HooksSeeElementsAndTheFinishedArray)
{
	VertexArray array(VERTEX2);
	RecordingBuilder b(array);
	b.begin(TRIANGLES);
	EXPECT_EQ(b.get_type(), TRIANGLES);
	b.vertex(0, 0);
	b.vertex(1, 0);
	b.element(0);
	b.end();
	// The first batch's two vertices are still in the array, so this vertex gets index 2 and end_
	// sees size 3.
	b.begin(LINES);
	b.vertex(2, 2);
	b.end();
	EXPECT_EQ(b.calls, (std::vector<std::string>{ "begin", "0", "1", "0", "end 2", "begin", "2", "end 3" }));
}

TEST(PrimitiveBuilderTest, MisuseIsRefused)
{
	VertexArray array(VERTEX2);
	RecordingBuilder b(array);
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ b.end(); }), "end() called without begin()");
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ b.element(0); }), "Element specification not between begin() and end()");
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ b.get_type(); }), "Not between begin() and end()");
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ b.vertex(1, 2); }), "Vertex not between begin() and end()");
	EXPECT_EQ(array.size(), 0u);

	b.begin(QUADS);
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ b.begin(LINES); }), "begin() already called");
	EXPECT_EQ(b.get_type(), QUADS);
	// Five vertices make indices 0 to 4 valid, so element(5) is refused and element(4) accepted.
	for(unsigned i=0; i<5; ++i)
		b.vertex(i, 0);
	EXPECT_EQ(KovTest::error_of<Kov::InvalidParameterValue>([&]{ b.element(5); }), "Element index out of range");
	b.element(4);
	b.end();
	EXPECT_EQ(b.calls.back(), "end 5");
	EXPECT_EQ(b.calls[b.calls.size()-2], "4");
}

TEST(PrimitiveBuilderTest, NodataTargetAddsNoElements)
{
	// A NODATA array takes no vertices, so vertex() reaches neither the array nor element_().
	VertexArray array(NODATA);
	RecordingBuilder b(array);
	b.begin(POINTS);
	b.vertex(1, 2);
	b.end();
	EXPECT_EQ(b.calls, (std::vector<std::string>{ "begin", "end 0" }));
}

TEST(ImmediateTest, QuadDrawsItsColour)
{
	KovTest::reset_view();
	Immediate imm(COLOR4UB_VERTEX2);
	imm.color(1.0f, 0.0f, 0.0f);
	imm.begin(QUADS);
	imm.vertex(16, 16);
	imm.vertex(48, 16);
	// The colour changed mid-quad applies only to the last two vertices, so (20, 18), near the two
	// red ones, is mostly but not wholly red.
	imm.color(0.0f, 1.0f, 0.0f);
	imm.vertex(48, 48);
	imm.vertex(16, 48);
	imm.end();
	// The current colour carries into the next batch.
	imm.begin(TRIANGLES);
	imm.vertex(0, 0);
	imm.vertex(8, 0);
	imm.vertex(0, 8);
	imm.end();

	KovTest::Pixel inside = KovTest::read_pixel(20, 18);
	EXPECT_GT(inside.r, 200);
	EXPECT_LT(inside.g, 60);
	EXPECT_EQ(KovTest::read_pixel(60, 60), KovTest::black);
	EXPECT_EQ(KovTest::read_pixel(1, 1), (KovTest::Pixel{ 0, 255, 0, 255 }));
}

TEST(ImmediateTest, EmptyBatchAndNodata)
{
	Immediate imm(VERTEX2);
	imm.begin(TRIANGLES);
	EXPECT_NO_THROW(imm.end());

	Immediate none(NODATA);
	none.begin(TRIANGLES);
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ none.end(); }), "Trying to apply a vertex apply of format NODATA");
	// The failed draw still closed the batch.
	EXPECT_NO_THROW(none.begin(TRIANGLES));
}

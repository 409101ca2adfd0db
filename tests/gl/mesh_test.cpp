/*
 * Covers how Batch tracks its index range, how MeshBuilder appends vertices and batches to a Mesh,
 * and how Mesh draws from client memory or from a vertex buffer. The drawing tests reset the view,
 * draw, and sample single pixels that lie inside or outside the shape. The loader tests feed text
 * statements and compare the resulting errors, where each enclosing block adds one "test.data:1:"
 * prefix.
 */
#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/core/exception.h"
#include "kov/gl/mesh.h"
#include "kov/gl/mesh_builder.h"
#include "kov/gl/vertex_array.h"

using namespace Kov::GL;

TEST(BatchTest, BoundsFollowTheIndices)
{
	// An empty batch reports 0 for both bounds.
	Batch b(TRIANGLES);
	EXPECT_EQ(b.get_min_index(), 0u);
	EXPECT_EQ(b.get_max_index(), 0u);
	b.append(std::vector<unsigned>{ 4, 2, 9 });
	EXPECT_EQ(b.get_indices(), (std::vector<unsigned>{ 4, 2, 9 }));
	EXPECT_EQ(b.get_min_index(), 2u);
	EXPECT_EQ(b.get_max_index(), 9u);
	// Single indices update the bounds the same way a vector append does: 12 raises the max, and 1
	// lowers the min.
	b.append(12);
	b.append(1);
	EXPECT_EQ(b.get_min_index(), 1u);
	EXPECT_EQ(b.get_max_index(), 12u);
}

TEST(MeshBuilderTest, EachBatchIsKeptAfterTheVertices)
{
	Mesh mesh(VERTEX2);
	{
		MeshBuilder b(mesh);
		b.begin(POINTS);
		for(unsigned i=0; i<10; ++i)
			b.vertex(i, 0);
		b.end();
	}
	// modify returns a builder that continues after the ten points already in the mesh, so the
	// triangle's indices start at 10.
	std::shared_ptr<MeshBuilder> b = mesh.modify();
	b->begin(TRIANGLES);
	b->vertex(0, 1);
	b->vertex(1, 1);
	b->vertex(2, 1);
	b->end();
	// A batch left open is not added.
	b->begin(LINES);
	b->vertex(3, 3);
	// Dropping the last shared_ptr ends the builder. The LINES batch, begun but never ended, is
	// discarded, which leaves two batches.
	b.reset();

	ASSERT_EQ(mesh.get_batches().size(), 2u);
	const Batch &tri = mesh.get_batches().back();
	EXPECT_EQ(tri.get_type(), TRIANGLES);
	EXPECT_EQ(tri.get_indices(), (std::vector<unsigned>{ 10, 11, 12 }));
	EXPECT_EQ(tri.get_min_index(), 10u);
	EXPECT_EQ(tri.get_max_index(), 12u);
}

// The bool parameter chooses whether the mesh draws from a vertex buffer or from client memory.
class MeshDrawTest: public testing::TestWithParam<bool>
{ };

TEST_P(MeshDrawTest, TriangleDrawsItsVertexColour)
{
	KovTest::reset_view();
	Mesh mesh(COLOR4UB_VERTEX2);
	{
		MeshBuilder b(mesh);
		b.color(0.0f, 0.0f, 1.0f);
		b.begin(TRIANGLES);
		b.vertex(8, 8);
		b.vertex(56, 8);
		b.vertex(32, 56);
		b.end();
	}
	mesh.use_vertex_buffer(GetParam());
	EXPECT_EQ(mesh.get_vertices().get_vertex_buffer()!=nullptr, GetParam());
	mesh.draw();
	// (32, 24) lies inside the triangle and (2, 60) lies outside it, so only the first pixel shows
	// the vertex colour.
	EXPECT_EQ(KovTest::read_pixel(32, 24), (KovTest::Pixel{ 0, 0, 255, 255 }));
	EXPECT_EQ(KovTest::read_pixel(2, 60), KovTest::black);
	// Turning the buffer off removes it from the vertex array in both parameter runs.
	mesh.use_vertex_buffer(false);
	EXPECT_EQ(mesh.get_vertices().get_vertex_buffer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ClientMemoryAndBuffer, MeshDrawTest, testing::Bool());

TEST(MeshTest, IndexPastTheVerticesIsRefusedBeforeDrawing)
{
	Mesh mesh(VERTEX2);
	mesh.modify()->color(1, 1, 1);
	{
		MeshBuilder b(mesh);
		b.begin(POINTS);
		b.vertex(1, 1);
		b.end();
	}
	// The mesh holds one vertex, index 0, so a batch with index 1 points past the end. Both
	// check_indices and draw refuse it with InvalidParameterValue.
	Batch bad(POINTS);
	bad.append(1);
	mesh.add_batch(bad);
	EXPECT_THROW(mesh.check_indices(), Kov::InvalidParameterValue);
	EXPECT_THROW(mesh.draw(), Kov::InvalidParameterValue);
}

TEST(MeshTest, DrawWithoutFormatFails)
{
	// A default Mesh has no vertex format, so draw throws InvalidState.
	Mesh mesh;
	EXPECT_THROW(mesh.draw(), Kov::InvalidState);
}

class MeshLoaderTest: public testing::TestWithParam<bool>
{ };

TEST_P(MeshLoaderTest, LoadedTriangleDrawsItsVertexColour)
{
	Mesh mesh;
	// The second vertices block replaces the first, so only its format and three vertices remain.
	// The two indices statements join into one batch: 0 1 2.
	KovTest::load_text(mesh,
		"vertices VERTEX2 { vertex2 1 1; };\n"
		"vertices COLOR4UB_VERTEX2\n"
		"{\n"
		"  color3 1 0.5 0;\n"
		"  vertex2 8 8;\n"
		"  vertex2 56 8;\n"
		"  vertex2 32 56;\n"
		"};\n"
		"batch TRIANGLES { indices 0 1; indices 2; };\n");
	EXPECT_EQ(mesh.get_vertices().get_format(), COLOR4UB_VERTEX2);
	EXPECT_EQ(mesh.get_vertices().size(), 3u);
	ASSERT_EQ(mesh.get_batches().size(), 1u);
	EXPECT_EQ(mesh.get_batches().front().get_indices(), (std::vector<unsigned>{ 0, 1, 2 }));

	mesh.use_vertex_buffer(GetParam());
	KovTest::reset_view();
	mesh.draw();
	// The colour component 0.5 reads back as 127 out of 255.
	EXPECT_EQ(KovTest::read_pixel(32, 24), (KovTest::Pixel{ 255, 127, 0, 255 }));
	EXPECT_EQ(KovTest::read_pixel(2, 2), KovTest::black);
	EXPECT_EQ(KovTest::read_pixel(62, 62), KovTest::black);
}

INSTANTIATE_TEST_SUITE_P(ClientMemoryAndBuffer, MeshLoaderTest, testing::Bool());

TEST(MeshLoaderTest, BadStatementsFail)
{
	// Each pair is a text and the error it should give. The argument-count error inside vertex2
	// carries three location prefixes, one per nesting level.
	KovTest::expect_load_errors<Mesh>(
	{
		{ "batch triangles { };", "test.data:1:\nInvalid value" },
		{ "vertices VERTEX3_ { };", "test.data:1:\nInvalid value" },
		{ "vertices VERTEX2 { vertex2 1 2; }; batch POINTS { indices 0 1; };", "Batch index out of range" },
		{ "vertices VERTEX2 { vertex2 1; };", "test.data:1:\ntest.data:1:\ntest.data:1: Wrong number of arguments" }
	});
}

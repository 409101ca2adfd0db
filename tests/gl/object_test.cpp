/*
 * Tests Object directly: its mesh slots per level of detail, its default pass, and rendering
 * through ObjectInstance, whose setup_render and finish_render hooks must each run once per draw.
 * TestObject fills the mesh and pass tables as a loader would. Instance records the hook calls and
 * reports a fixed level of detail.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/core/exception.h"
#include "kov/gl/mesh.h"
#include "kov/gl/mesh_builder.h"
#include "kov/gl/object.h"
#include "kov/gl/object_instance.h"

using namespace Kov::GL;

namespace {

// An object whose meshes the test sets directly, as its loader would.
class TestObject: public Object
{
public:
	// Grows the table so level becomes a valid slot. Skipped slots in between stay null.
	void set_mesh(unsigned level, const Mesh *mesh)
	{
		if(meshes.size()<=level)
			meshes.resize(level+1);
		meshes[level] = mesh;
	}

	// Indexing with the tag creates an empty pass entry for that name.
	void add_pass(const std::string &name) { passes[PassTag(name)]; }
};

class Instance: public ObjectInstance
{
public:
	unsigned level;
	// Mutable because the hooks that append to it are const.
	mutable std::vector<std::string> calls;

	Instance(const Object &o, unsigned l = 0): ObjectInstance(o), level(l) { }

	void setup_render(const ObjectPass &) const override { calls.push_back("setup"); }
	void finish_render(const ObjectPass &) const override { calls.push_back("finish"); }
	unsigned get_level_of_detail() const override { return level; }
};

// A triangle over the middle of the view in one colour.
void fill_mesh(Mesh &mesh, float r, float g, float b)
{
	MeshBuilder bld(mesh);
	bld.color(r, g, b);
	bld.begin(TRIANGLES);
	bld.vertex(0, 0);
	bld.vertex(64, 0);
	bld.vertex(32, 64);
	bld.end();
}

// Draws the object once at the given level in the default pass, checks that the hooks ran in order
// exactly once, and samples (32, 16) inside the triangle.
KovTest::Pixel draw(const Object &obj, unsigned level)
{
	KovTest::reset_view();
	Instance inst(obj, level);
	inst.render(PassTag());
	EXPECT_EQ(inst.calls, (std::vector<std::string>{ "setup", "finish" }));
	return KovTest::read_pixel(32, 16);
}

const KovTest::Pixel red = { 255, 0, 0, 255 };
const KovTest::Pixel green = { 0, 255, 0, 255 };

} // namespace


TEST(ObjectTest, NewObjectHasOnlyTheNormalPassAndNoMesh)
{
	TestObject obj;
	// A new object has a single, empty mesh slot.
	EXPECT_EQ(obj.get_mesh_count(), 1u);
	EXPECT_TRUE(obj.has_pass(PassTag()));
	EXPECT_FALSE(obj.has_pass(PassTag("glow")));
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ obj.render(PassTag()); }),
		"Trying to render Object without mesh");
	EXPECT_EQ(KovTest::error_of<Kov::KeyError>([&]{ obj.render(PassTag("glow")); }), "Unknown pass");
	Instance inst(obj);
	EXPECT_FALSE(inst.has_pass(PassTag("glow")));
	EXPECT_THROW(obj.get_pass(PassTag("glow")), Kov::KeyError);
}

TEST(ObjectTest, LevelOfDetailPicksAFilledSlot)
{
	Mesh detailed(COLOR4UB_VERTEX2);
	fill_mesh(detailed, 1, 0, 0);
	Mesh coarse(COLOR4UB_VERTEX2);
	fill_mesh(coarse, 0, 1, 0);
	TestObject obj;
	obj.set_mesh(0, &detailed);
	obj.set_mesh(2, &coarse);

	EXPECT_EQ(draw(obj, 0), red);
	// Slot 1 is empty; the nearest filled slot below it stands in.
	EXPECT_EQ(draw(obj, 1), red);
	EXPECT_EQ(draw(obj, 2), green);
	// Levels past the end of the table use the last filled slot, so level 5 draws the coarse mesh.
	EXPECT_EQ(draw(obj, 5), green);
}

TEST(ObjectTest, InstancesDrawInsideOnePass)
{
	Mesh mesh(COLOR4UB_VERTEX2);
	fill_mesh(mesh, 1, 0, 0);
	TestObject obj;
	obj.set_mesh(0, &mesh);
	obj.add_pass("glow");
	Instance a(obj), b(obj);
	// Both instances draw within one glow pass, and each gets its own setup and finish call.
	obj.render_instances({ &a, &b }, PassTag("glow"));
	EXPECT_EQ(a.calls.size(), 2u);
	EXPECT_EQ(b.calls.size(), 2u);
}

/*
 * Tests how the ball, paddle, award and background item types read their blocks through a
 * FixtureCollection on which the fixture registers those keywords. It covers the defaults of empty
 * blocks, stored values, argument errors, award lookups by threshold, and a background's shader
 * data built from its shader and reflect keywords once the block is done. BackgroundTest adds a
 * texture and a program by hand so the background blocks have something to name.
 */
#include <gtest/gtest.h>

#include "kov/core/exception.h"
#include "kov/gl/entry_points.h"
#include "kov/gl/program.h"
#include "kov/gl/texture_2d.h"

#include "game/world/award.h"
#include "game/world/background.h"
#include "game/world/ball_type.h"
#include "game/world/paddle_type.h"
#include "tests/support/gl_test_context.h"
#include "tests/world/world_fixture.h"

using KovTest::error_of;

namespace {

class TypesTest: public testing::Test
{
protected:
	WorldTest::FixtureCollection coll;

	void SetUp() override
	{
		coll.register_ball_and_paddle();
		coll.register_keyword<Award>("award");
		coll.register_keyword<Background, Background, true>("background");
	}
};

TEST_F(TypesTest, EmptyBlocksGiveTheDefaults)
{
	coll.load("ball \"b\" { };\npaddle \"p\" { };\n");
	const BallType &b = *coll.get<BallType>("b");
	EXPECT_FLOAT_EQ(b.get_radius(), 0.3f);
	EXPECT_EQ(b.get_power(), 1u);
	EXPECT_FALSE(b.get_collect_bonuses());
	EXPECT_EQ(b.get_link_distance(), 0);
	const PaddleType &p = *coll.get<PaddleType>("p");
	EXPECT_EQ(p.get_size().x, 4);
	EXPECT_EQ(p.get_size().y, 0.5f);
	EXPECT_EQ(p.get_size().z, 1);
	EXPECT_FALSE(p.get_round_ends());
}

TEST_F(TypesTest, KeywordsStoreTheirValues)
{
	// radius appears twice and the later 0.5 wins; power 0 is accepted.
	coll.load("ball \"b\" { radius 1; power 0; collect_bonuses true; link_distance 2.5; radius 0.5; };\n"
	          "paddle \"p\" { size 5 0.75 1.5; round_ends true; };\n");
	const BallType &b = *coll.get<BallType>("b");
	EXPECT_EQ(b.get_radius(), 0.5f);
	EXPECT_EQ(b.get_power(), 0u);
	EXPECT_TRUE(b.get_collect_bonuses());
	EXPECT_EQ(b.get_link_distance(), 2.5f);
	const PaddleType &p = *coll.get<PaddleType>("p");
	EXPECT_EQ(p.get_size().x, 5);
	EXPECT_EQ(p.get_size().y, 0.75f);
	EXPECT_EQ(p.get_size().z, 1.5f);
	EXPECT_TRUE(p.get_round_ends());
}

TEST_F(TypesTest, WrongArgumentsAreReported)
{
	// Argument count errors carry the file and line twice, type errors once.
	KovTest::expect_load_errors<BallType>({
		{ "power 1.5;", "test.data:1:\nType mismatch" },
		{ "collect_bonuses 1;", "test.data:1:\nType mismatch" },
		{ "radius 1 2;", "test.data:1:\ntest.data:1: Wrong number of arguments" },
	}, coll);
	KovTest::expect_load_errors<PaddleType>({
		{ "size 4 0.5;", "test.data:1:\ntest.data:1: Wrong number of arguments" },
		{ "round_ends \"yes\";", "test.data:1:\nType mismatch" },
	}, coll);
}

TEST_F(TypesTest, AwardTablesGivePointsByThreshold)
{
	coll.load("award \"a\" { level 2 100; level 5 300; };\n"
	          "award \"twice\" { level 3 50; level 3 80; };\n"
	          "award \"empty\" { };\n");
	const Award &a = *coll.get<Award>("a");
	// Each pair is a level and the points expected: a level gets the points of the highest
	// threshold at or below it, so 4 gives 100 and anything under 2 gives 0.
	const unsigned expected[][2] = { { 0, 0 }, { 1, 0 }, { 2, 100 }, { 4, 100 }, { 5, 300 }, { 1000, 300 } };
	for(const auto &e: expected)
		EXPECT_EQ(a.get_points(e[0]), e[1]) << e[0];
	// A repeated threshold keeps its later value, and a table with no levels gives 0 for any
	// level.
	EXPECT_EQ(coll.get<Award>("twice")->get_points(3), 80u);
	EXPECT_EQ(coll.get<Award>("empty")->get_points(7), 0u);
}

class BackgroundTest: public TypesTest
{
protected:
	void SetUp() override
	{
		TypesTest::SetUp();
		KovTest::reset_view();
		Kov::GL::Texture2D *tex = new Kov::GL::Texture2D;
		coll.add<Kov::GL::Texture>("floor.png", tex);
		// The fragment program reads texture, refl_tex and refl_str, the three uniforms the shader
		// data is expected to fill.
		coll.add("floor", new Kov::GL::Program(
			"void main() { gl_Position = ftransform(); }",
			"uniform sampler2D texture; uniform sampler2D refl_tex; uniform float refl_str;"
			" void main() { gl_FragColor = texture2D(texture, vec2(0.5)) + refl_str*texture2D(refl_tex, vec2(0.5)); }"));
	}
};

TEST_F(BackgroundTest, ShaderDataIsMadeWhenLoadingEnds)
{
	// "reflect" after "shader" still reaches the shader data.
	coll.load("background \"shaded\" { shader \"floor\"; texture \"floor.png\"; reflect 0.5; };\n"
	          "background \"plain\" { texture \"floor.png\"; reflect 0.25; };\n");
	const Background &shaded = *coll.get<Background>("shaded");
	ASSERT_TRUE(shaded.get_shader_data());
	// Three entries: the two sampler units and refl_str.
	EXPECT_EQ(shaded.get_shader_data()->size(), 3u);
	EXPECT_EQ(shaded.get_reflect(), 0.5f);

	const Kov::GL::Program &prog = *shaded.get_shader();
	prog.bind();
	shaded.get_shader_data()->apply();
	float refl_str = 0;
	Kov::GL::glGetUniformfvARB(prog.get_id(), prog.get_uniform_location("refl_str"), &refl_str);
	EXPECT_EQ(refl_str, 0.5f);
	// Started at -1, so a sampler left unset is not mistaken for unit 0; texture must be on unit 0
	// and refl_tex on unit 1.
	int units[2] = { -1, -1 };
	Kov::GL::glGetUniformivARB(prog.get_id(), prog.get_uniform_location("texture"), &units[0]);
	Kov::GL::glGetUniformivARB(prog.get_id(), prog.get_uniform_location("refl_tex"), &units[1]);
	EXPECT_EQ(units[0], 0);
	EXPECT_EQ(units[1], 1);
	Kov::GL::Program::unbind();

	const Background &plain = *coll.get<Background>("plain");
	// Without a shader no shader data is made, but the texture still loads.
	EXPECT_FALSE(plain.get_shader());
	EXPECT_FALSE(plain.get_shader_data());
	EXPECT_TRUE(plain.get_texture());
}

TEST_F(BackgroundTest, LoadErrors)
{
	KovTest::expect_load_errors<Background>({
		// Drawing would bind no texture.
		{ "reflect 0.5;", "Background without texture" },
		{ "texture \"missing.png\";", "test.data:1:\nItem not found in collection (missing.png)" },
		{ "texture \"floor.png\"; reflect \"much\";", "test.data:1:\nType mismatch" },
	}, coll);
}

} // namespace

/*
 * Checks the projection helpers against the glFrustum or glOrtho calls they should equal, and the
 * version check in blend_equation. It also checks TextureUnitState's per-unit objects, including
 * the refusal of units past 0 on a context without OpenGL 1.3.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/gl/extension.h"
#include "kov/gl/matrix.h"
#include "kov/gl/state.h"
#include "kov/gl/texture_unit_state.h"

using namespace Kov::GL;

namespace {

struct Matrix
{
	double m[16];
};

// Runs f on a fresh projection matrix, reads the result as 16 doubles and resets the matrix to
// identity so later code is not affected.
Matrix projection_of(const std::function<void()> &f)
{
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	f();
	Matrix result;
	glGetDoublev(GL_PROJECTION_MATRIX, result.m);
	glLoadIdentity();
	return result;
}

} // namespace


TEST(ProjectionTest, MatchesTheFrustumOrBoxItStandsFor)
{
	struct Case
	{
		const char *name;
		std::function<void()> ours;
		std::function<void()> plain;
	};
	// perspective with a 90-degree field and aspect 2 at near 1 gives top = tan(45°) × 1 = 1 and
	// right = 2, hence glFrustum(-2, 2, -1, 1, 1, 10). frustum_centered takes full width and
	// height and halves them. ortho_topleft puts y 0 at the top.
	const Case cases[] =
	{
		{ "perspective", []{ perspective(90, 2, 1, 10); }, []{ glFrustum(-2, 2, -1, 1, 1, 10); } },
		{ "frustum_centered", []{ frustum_centered(4, 3, 1, 100); }, []{ glFrustum(-2, 2, -1.5, 1.5, 1, 100); } },
		{ "frustum", []{ frustum(-1, 3, -2, 4, 0.5, 9); }, []{ glFrustum(-1, 3, -2, 4, 0.5, 9); } },
		{ "ortho_topleft", []{ ortho_topleft(800, 600); }, []{ glOrtho(0, 800, 600, 0, 0, 1); } },
		{ "ortho_bottomleft", []{ ortho_bottomleft(800, 600); }, []{ glOrtho(0, 800, 0, 600, 0, 1); } },
		{ "ortho_centered", []{ ortho_centered(4, 2); }, []{ glOrtho(-2, 2, -1, 1, 0, 1); } }
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.name);
		Matrix ours = projection_of(c.ours);
		Matrix plain = projection_of(c.plain);
		for(unsigned i=0; i<16; ++i)
			EXPECT_NEAR(ours.m[i], plain.m[i], 1e-9) << "element " << i;
	}
}

TEST(StateTest, BlendEquationNeedsVersion12)
{
	{
		// The fake context reports version 1.1, below the 1.2 that blend_equation needs. The block
		// scope limits the fake strings to this one check.
		KovTest::FakeContextStrings strings("1.1", "");
		EXPECT_THROW(blend_equation(GL_FUNC_ADD), UnsupportedExtension);
	}
	// GL_MAX is set and read back, then GL_FUNC_ADD is set again for later tests.
	blend_equation(GL_MAX);
	GLint mode = 0;
	glGetIntegerv(GL_BLEND_EQUATION, &mode);
	EXPECT_EQ(mode, GL_MAX);
	blend_equation(GL_FUNC_ADD);
}

TEST(TextureUnitStateTest, ActivateSelectsTheUnit)
{
	TextureUnitState &unit2 = TextureUnitState::activate(2);
	GLint active = 0;
	glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
	EXPECT_EQ(active, GL_TEXTURE2);
	// current returns the object for the unit just activated.
	EXPECT_EQ(&TextureUnitState::current(), &unit2);

	TextureUnitState &unit0 = TextureUnitState::activate(0);
	glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
	EXPECT_EQ(active, GL_TEXTURE0);
	EXPECT_NE(&unit0, &unit2);
}

TEST(TextureUnitStateTest, OldContextUsesOnlyUnitZero)
{
	KovTest::FakeContextStrings strings("1.1", "");
	// Unit 0 is usable without OpenGL 1.3; switching away is not.
	TextureUnitState &unit0 = TextureUnitState::current();
	EXPECT_EQ(&TextureUnitState::activate(0), &unit0);
	try
	{
		TextureUnitState::activate(1);
		ADD_FAILURE() << "no exception";
	}
	catch(const UnsupportedExtension &e)
	{
		EXPECT_STREQ(e.what(), "OpenGL 1.3 is not supported");
	}
	// The failed activate leaves unit 0 current.
	EXPECT_EQ(&TextureUnitState::current(), &unit0);
}

TEST(TextureUnitStateTest, SetTextureReportsChanges)
{
	TextureUnitState unit;
	// set_texture returns true only when the stored pointer changes: null to null and a to a both
	// give false.
	const Texture *a = reinterpret_cast<const Texture *>(0x10);
	const Texture *b = reinterpret_cast<const Texture *>(0x20);
	EXPECT_FALSE(unit.set_texture(nullptr));
	EXPECT_TRUE(unit.set_texture(a));
	EXPECT_FALSE(unit.set_texture(a));
	EXPECT_TRUE(unit.set_texture(b));
	EXPECT_TRUE(unit.set_texture(nullptr));
	EXPECT_EQ(unit.get_texture(), nullptr);
}

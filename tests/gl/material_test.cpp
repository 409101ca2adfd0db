/*
 * Checks that Material and FixedLight values reach fixed-function GL state when applied, by
 * reading them back with glGetMaterialfv and glGetLightfv. It also checks that the material loader
 * changes only the statements it is given. Values that are not set are expected at their
 * fixed-function defaults, such as the 0.2 ambient and 0.8 diffuse of a fresh Material.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/gl/fixed_light.h"
#include "kov/gl/material.h"

using namespace Kov::GL;

namespace {

// The buffer always holds four floats because GL may write up to four. count then trims it, so
// GL_SHININESS, which writes one value, compares as a one-element vector.
std::vector<float> material_value(GLenum face, GLenum name, unsigned count = 4)
{
	std::vector<float> v(4);
	glGetMaterialfv(face, name, v.data());
	v.resize(count);
	return v;
}

std::vector<float> light_value(GLenum light, GLenum name)
{
	std::vector<float> v(4);
	glGetLightfv(light, name, v.data());
	return v;
}

} // namespace


TEST(MaterialTest, ReadsBackAsSet)
{
	Material mat;
	mat.set_diffuse(0.5f, 0.25f, 0.125f, 1);
	mat.set_emission(0, 0.5f, 0, 1);
	mat.set_shininess(32);
	// apply sets both faces, which is why each check below runs for GL_FRONT and for GL_BACK.
	mat.apply();
	for(GLenum face: { GL_FRONT, GL_BACK })
	{
		EXPECT_EQ(material_value(face, GL_AMBIENT), (std::vector<float>{ 0.2f, 0.2f, 0.2f, 1 }));
		EXPECT_EQ(material_value(face, GL_DIFFUSE), (std::vector<float>{ 0.5f, 0.25f, 0.125f, 1 }));
		EXPECT_EQ(material_value(face, GL_SPECULAR), (std::vector<float>{ 0, 0, 0, 1 }));
		EXPECT_EQ(material_value(face, GL_EMISSION), (std::vector<float>{ 0, 0.5f, 0, 1 }));
		EXPECT_EQ(material_value(face, GL_SHININESS, 1), std::vector<float>{ 32 });
	}
	// A fresh Material brings the diffuse back to 0.8, so apply does not keep what the earlier
	// material set.
	Material().apply();
	EXPECT_EQ(material_value(GL_FRONT, GL_DIFFUSE), (std::vector<float>{ 0.8f, 0.8f, 0.8f, 1 }));
}

TEST(FixedLightTest, ReadsBackAsSet)
{
	// GL transforms a light position by the current modelview matrix when it is set, so the matrix
	// is reset to identity for (1, 2, 3, 1) to read back unchanged.
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	FixedLight light;
	light.set_diffuse(1, 0.5f, 0, 1);
	light.set_position(1, 2, 3, 1);
	light.apply_to(2);
	EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
	EXPECT_EQ(light_value(GL_LIGHT2, GL_AMBIENT), (std::vector<float>{ 0, 0, 0, 1 }));
	EXPECT_EQ(light_value(GL_LIGHT2, GL_DIFFUSE), (std::vector<float>{ 1, 0.5f, 0, 1 }));
	EXPECT_EQ(light_value(GL_LIGHT2, GL_SPECULAR), (std::vector<float>{ 1, 1, 1, 1 }));
	EXPECT_EQ(light_value(GL_LIGHT2, GL_POSITION), (std::vector<float>{ 1, 2, 3, 1 }));

	// apply without an index targets GL_LIGHT0, and a fresh light has the directional position (0,
	// 0, 1, 0).
	FixedLight().apply();
	EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
	EXPECT_EQ(light_value(GL_LIGHT0, GL_POSITION), (std::vector<float>{ 0, 0, 1, 0 }));
	// Both lights are switched off so later tests start with them disabled.
	glDisable(GL_LIGHT0);
	glDisable(GL_LIGHT2);
}

TEST(MaterialLoaderTest, OnlyTheGivenValuesChange)
{
	Material mat;
	KovTest::load_text(mat, "diffuse 1 0 0 1; shininess 16;");
	EXPECT_EQ(std::vector<float>(mat.get_diffuse(), mat.get_diffuse()+4), (std::vector<float>{ 1, 0, 0, 1 }));
	EXPECT_EQ(std::vector<float>(mat.get_ambient(), mat.get_ambient()+4), (std::vector<float>{ 0.2f, 0.2f, 0.2f, 1 }));
	EXPECT_EQ(mat.get_shininess(), 16.0f);
	// ambient given three numbers instead of four makes the loader throw.
	EXPECT_THROW(KovTest::load_text(mat, "ambient 1 0 0;"), Kov::Exception);
}

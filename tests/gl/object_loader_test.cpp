/*
 * Loads Objects from text against a collection that holds a textured quad mesh, three one-texel
 * textures and a shader program. It then renders them through a Scene in several passes and reads
 * pixels back. SetUp fills the collection, and the Object statements look items up there by name.
 * The tests check which textures and program each pass uses, that a pass leaves unit 0 active with
 * no texture bound, and which loader statements fail with which messages.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/core/exception.h"
#include "kov/datafile/collection.h"
#include "kov/gl/material.h"
#include "kov/gl/matrix.h"
#include "kov/gl/mesh.h"
#include "kov/gl/object.h"
#include "kov/gl/object_instance.h"
#include "kov/gl/program.h"
#include "kov/gl/scene.h"
#include "kov/gl/texture_2d.h"
#include "kov/gl/texture_unit_state.h"

using namespace Kov::GL;
using KovTest::Pixel;

namespace {

// Makes a 1x1 RGB texture from the first three bytes of rgb. The min filter is set to nearest
// because GL's default minification filter uses mipmaps, which this texture lacks.
Texture2D *one_texel(const char *rgb)
{
	Texture2D *tex = new Texture2D;
	tex->storage(RGB, 1, 1, 0);
	tex->raw_image(std::string(rgb, 3));
	tex->parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	return tex;
}

// Placed by translating the modelview matrix around the drawing of the mesh.
class Placed: public ObjectInstance
{
private:
	// Offset applied to the modelview matrix for this instance.
	float x, y;

public:
	Placed(const Object &o, float px, float py): ObjectInstance(o), x(px), y(py) { }

	// setup_render and finish_render bracket each draw of the mesh. The push here is matched by
	// the pop in finish_render, so one instance's translation does not carry over to the next.
	void setup_render(const ObjectPass &) const override
	{
		push_matrix();
		translate(x, y, 0);
	}

	void finish_render(const ObjectPass &) const override { pop_matrix(); }
};

class ObjectLoaderTest: public testing::Test
{
protected:
	Kov::DataFile::Collection coll;

	void SetUp() override
	{
		// The quad spans 16 by 16 units, with texture coordinates running from 0 to 1 across it.
		Mesh *quad = new Mesh;
		KovTest::load_text(*quad,
			"vertices TEXCOORD2_VERTEX2\n"
			"{\n"
			"  texcoord2 0 0; vertex2 0 0;\n"
			"  texcoord2 1 0; vertex2 16 0;\n"
			"  texcoord2 1 1; vertex2 16 16;\n"
			"  texcoord2 0 1; vertex2 0 16;\n"
			"};\n"
			"batch QUADS { indices 0 1 2 3; };\n");
		coll.add("quad", quad);
		coll.add<Texture>("red", one_texel("\xff\x00\x00"));
		coll.add<Texture>("green", one_texel("\x00\xff\x00"));
		coll.add<Texture>("blue", one_texel("\x00\x00\xff"));
		// Leaves no texture bound on the current unit before any test draws.
		Texture::unbind();

		// Each channel comes from another sampler, so a sampler on the wrong
		// unit shows.
		Program *prog = new Program;
		coll.add("shade", prog);
		KovTest::load_text(*prog,
			"vertex_shader \"void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }\";\n"
			"fragment_shader \"uniform sampler2D texture; uniform sampler2D second; uniform sampler2D blue;"
			" uniform vec4 tint; void main() { vec2 uv = gl_TexCoord[0].st;"
			" gl_FragColor = tint*vec4(texture2D(texture, uv).r, texture2D(second, uv).g, texture2D(blue, uv).b, 1.0); }\";\n");
	}
};

// "texture" sets the main texture, and "shader_texture" ties a collection texture to a sampler.
// With "second=green" the sampler named second gets the texture named green. Plain "blue" uses the
// same name for both. The "glow" pass has no shader and uses textures, so it draws with the main
// texture alone.
const char *object_text =
	"mesh \"quad\";\n"
	"texture \"red\";\n"
	"shader_texture \"second=green\";\n"
	"shader_texture \"blue\";\n"
	"material_inline { diffuse 0 0 1 1; };\n"
	"shader \"shade\" { uniform4f \"tint\" 1 1 1 1; uniform1i \"second\" 7; };\n"
	"pass \"glow\" { use_textures true; };\n";

// Resets the view, renders the whole scene in the named pass and samples (16, 16), which lies
// inside the first instance's quad placed at (8, 8).
Pixel draw_pass(const Scene &scene, const char *pass)
{
	KovTest::reset_view();
	scene.render(PassTag(pass));
	return KovTest::read_pixel(16, 16);
}

} // namespace


TEST_F(ObjectLoaderTest, InstancesDrawInEachPass)
{
	Object obj;
	KovTest::load_text(obj, object_text, coll);
	EXPECT_EQ(obj.get_textures().size(), 3u);
	EXPECT_EQ(obj.get_main_texture(), coll.get<Texture>("red"));
	ASSERT_NE(obj.get_material(), nullptr);
	EXPECT_EQ(obj.get_material()->get_diffuse()[2], 1.0f);

	Placed first(obj, 8, 8);
	Placed second(obj, 40, 40);
	Scene scene;
	scene.add(first);
	scene.add(second);

	// In the default pass the shader takes red, green and blue from three different samplers and
	// multiplies by a tint of 1, so white appears only if every sampler reads its own texture.
	const Pixel shaded = { 255, 255, 255, 255 };
	EXPECT_EQ(draw_pass(scene, ""), shaded);
	EXPECT_EQ(KovTest::read_pixel(48, 48), shaded);
	// The quads cover 8 to 24 and 40 to 56 on each axis, so (60, 4) lies outside both.
	EXPECT_EQ(KovTest::read_pixel(60, 4), KovTest::black);
	// The pass undid its program and textures and left unit 0 current.
	GLint active = 0;
	glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
	EXPECT_EQ(active, GL_TEXTURE0);
	EXPECT_EQ(TextureUnitState::current().get_texture(), nullptr);

	const Pixel red = { 255, 0, 0, 255 };
	EXPECT_EQ(draw_pass(scene, "glow"), red);
	EXPECT_EQ(KovTest::read_pixel(48, 48), red);

	// The object has no "shadow" pass. The Scene draws nothing for it, while rendering the
	// instance directly throws KeyError.
	EXPECT_EQ(draw_pass(scene, "shadow"), KovTest::black);
	EXPECT_EQ(KovTest::read_pixel(48, 48), KovTest::black);
	EXPECT_THROW(first.render(PassTag("shadow")), Kov::KeyError);
}

TEST_F(ObjectLoaderTest, BadStatementsFail)
{
	// The empty pass name clashes with the default pass every object already has. 4000000000 trips
	// the level-of-detail range check. A one-value uniform4f fails three blocks deep.
	KovTest::expect_load_errors<Object>(
	{
		{ "texture \"red\"; texture \"green\";", "test.data:1:\nOnly one main texture may be specified" },
		{ "pass \"\" { };", "test.data:1:\nDuplicate pass name" },
		{ "pass \"glow\" { }; pass \"glow\" { };", "test.data:1:\nDuplicate pass name" },
		{ "mesh \"nothing\";", "test.data:1:\nItem not found in collection (nothing)" },
		{ "lod_mesh 4000000000 \"quad\";", "test.data:1:\nLevel of detail out of range" },
		{ "pass \"glow\" { shader \"shade\" { uniform4f \"tint\" 1; }; };",
			"test.data:1:\ntest.data:1:\ntest.data:1:\ntest.data:1: Wrong number of arguments" }
	}, coll);
}

TEST_F(ObjectLoaderTest, LevelsOfDetailAndEmptyPrograms)
{
	// Registering a null program under a name lets the shader statement load while leaving the
	// pass without a shader.
	coll.add<Program>("absent", nullptr);
	Object obj;
	// The object ends with two mesh slots and slot 0 empty, so rendering the default pass finds no
	// mesh and throws InvalidState.
	KovTest::load_text(obj, "lod_mesh 2 \"quad\"; lod_mesh 1 \"quad\"; shader \"absent\" { };", coll);
	EXPECT_EQ(obj.get_mesh_count(), 2u);
	EXPECT_EQ(obj.get_mesh(0), nullptr);
	EXPECT_EQ(obj.get_pass(PassTag()).shader, nullptr);
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ obj.render(PassTag()); }),
		"Trying to render Object without mesh");
}

TEST_F(ObjectLoaderTest, PassesWithoutShaderUnbindOnlyWithAMainTexture)
{
	const Pixel red = { 255, 0, 0, 255 };
	const Pixel green = { 0, 255, 0, 255 };
	// Each case gives an object text, the pixel expected after drawing the "flat" pass over a
	// pre-bound green texture, and whether green is still bound afterwards.
	struct Case
	{
		const char *text;
		Pixel drawn;
		bool green_stays_bound;
	};
	const Case cases[] =
	{
		{ "mesh \"quad\"; texture \"red\"; pass \"flat\" { };", red, false },
		// The main texture is not bound, yet the pass still unbinds.
		{ "mesh \"quad\"; texture \"red\"; pass \"flat\" { use_textures false; };", green, false },
		// Without a main texture the pass leaves the caller's texture alone.
		{ "mesh \"quad\"; pass \"flat\" { };", green, true }
	};
	const Texture *pre_bound = coll.get<Texture>("green");
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.text);
		Object obj;
		KovTest::load_text(obj, c.text, coll);
		KovTest::reset_view();
		// Green is bound before each render, so each case shows whether the pass drew with it and
		// whether the pass unbound it.
		pre_bound->bind();
		obj.render(PassTag("flat"));
		EXPECT_EQ(KovTest::read_pixel(8, 8), c.drawn);
		EXPECT_EQ(TextureUnitState::current().get_texture(), c.green_stays_bound ? pre_bound : nullptr);
		Texture::unbind();
	}
}

// A still of the bundled pack's models on each floor, drawn with the engine
// alone the way the arena draws them (normal pass with shaders, and the
// fixed-function pass), so that their look can be judged from the saved
// pictures.  Game-only keywords of the types are skipped here.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "kov/datafile/collection.h"
#include "kov/datafile/load_from_file.h"
#include "kov/gl/immediate.h"
#include "kov/gl/material.h"
#include "kov/gl/matrix.h"
#include "kov/gl/mesh.h"
#include "kov/gl/object.h"
#include "kov/gl/object_instance.h"
#include "kov/gl/object_pass.h"
#include "kov/gl/program.h"
#include "kov/gl/program_data.h"
#include "kov/gl/texture_2d.h"
#include "kov/gl/uniform.h"
#include "tests/pack/pack_files.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"

using namespace KovTest;
using Kov::DataFile::Statement;

namespace {

const unsigned width = 800;
const unsigned height = 600;
// The comma operator runs request_window_size during static initialization, before any test body,
// while still giving a bool to store.
const bool window_asked = (request_window_size(width, height), true);

// A model type read with the engine's object loader; the game's own keywords
// are skipped.
class PreviewType: public Kov::GL::Object
{
public:
	// The object loader reads the model's mesh, passes and shaders; the game-only keywords below
	// are registered with a null action so these statements are passed over.
	class Loader: public Kov::GL::Object::Loader
	{
	public:
		Loader(PreviewType &t, Kov::DataFile::Collection &c):
			Kov::GL::Object::Loader(t, c)
		{
			for(const char *k: { "collect_bonuses", "link_distance", "power", "radius", "size", "round_ends",
					"bonus_chance", "boost", "bouncyness", "color_scheme", "color", "durability", "explode",
					"hit_sound", "indestructible", "score", "ball_magnet", "collect_sound", "duration",
					"extra_life", "fill_bonus", "friction", "gravity", "new_ball", "probability", "quake", "text",
					"unlimited_balls" })
				add(k, static_cast<Kov::DataFile::LoaderAction *>(nullptr));
		}
	};
};

class PreviewPack: public Kov::DataFile::Collection
{
public:
	class Loader: public Kov::DataFile::Collection::Loader
	{
	public:
		explicit Loader(PreviewPack &p):
			Kov::DataFile::Collection::Loader(p)
		{
			// Top-level kinds the preview does not build get a null action, so the pack files load
			// without them.
			for(const char *k: { "award", "background", "color_scheme", "level", "series", "sound", "ui_resources",
					"userinterface" })
				add(k, static_cast<Kov::DataFile::LoaderAction *>(nullptr));
		}
	};

	// Keywords and creators are registered before any file is read; the files then load in
	// pack_files order, so names refer to items already read.
	PreviewPack()
	{
		add_keyword<Kov::GL::Material>("material");
		add_keyword<Kov::GL::Mesh>("mesh");
		add_keyword<Kov::GL::Program>("shader");
		// Textures are stored under the Texture base type, which is the type draw_floor's lookup
		// asks for.
		add_keyword<Kov::GL::Texture2D, Kov::GL::Texture>("texture");
		for(const char *k: { "ball", "paddle", "brick", "bonus" })
			add_keyword<PreviewType, PreviewType, true>(k);
		// The creators build meshes and textures from loose files in the data folder, looked up by
		// name.
		add_creator(&PreviewPack::create_mesh);
		add_creator<Kov::GL::Texture>(&PreviewPack::create_texture);
		for(const std::string &f: pack_files())
			Kov::DataFile::load_from_file(*this, f);
	}

	Kov::GL::Mesh *create_mesh(const std::string &name)
	{
		std::unique_ptr<Kov::GL::Mesh> mesh(new Kov::GL::Mesh);
		Kov::DataFile::load_from_file(*mesh, pack_data_dir()+"/"+name);
		return mesh.release();
	}

	Kov::GL::Texture *create_texture(const std::string &name)
	{
		std::unique_ptr<Kov::GL::Texture2D> tex(new Kov::GL::Texture2D);
		// A name starting with "noise" gets a 64 x 64 texture of random luminance bytes instead of
		// a file.
		if(name.compare(0, 5, "noise")==0)
		{
			std::vector<unsigned char> noise(64*64);
			for(unsigned char &n: noise)
				n = std::rand()&0xFF;
			tex->storage(Kov::GL::LUMINANCE, 64, 64, 0);
			tex->image(0, Kov::GL::LUMINANCE, GL_UNSIGNED_BYTE, noise.data());
		}
		else
			tex->load_image(pack_data_dir()+"/"+name);
		// GL's default minification filter uses mipmaps; only level 0 is stored for the noise
		// texture, so GL_LINEAR is set.
		tex->parameter(GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		return tex.release();
	}
};

// One placed model: its position and turn, and for bricks a colour and the
// per-brick random values of the brick programs.
class Placed: public Kov::GL::ObjectInstance
{
private:
	// Position and rotation about z, in degrees, as passed to glTranslatef and glRotatef.
	float x, y, z, angle;
	// Only coloured instances apply their own material; others draw with the object's.
	bool coloured;
	Kov::GL::Material material;
	std::unique_ptr<Kov::GL::ProgramData> shader_data;

public:
	Placed(const Kov::GL::Object &o, float x_, float y_, float z_, float a = 0):
		ObjectInstance(o), x(x_), y(y_), z(z_), angle(a), coloured(false)
	{ }

	// The colour sets both diffuse and ambient, with alpha 1.
	void set_color(const float *c)
	{
		coloured = true;
		material.set_diffuse(c[0], c[1], c[2], 1);
		material.set_ambient(c[0], c[1], c[2], 1);
		// The per-brick "random" uniform is made only when the default pass has a program, filled
		// with four std::rand values scaled by 1/32768.
		const Kov::GL::ObjectPass &normal = object.get_pass(Kov::GL::PassTag());
		if(normal.shader)
		{
			shader_data.reset(new Kov::GL::ProgramData);
			shader_data->uniform4f(normal.shader->get_uniform_location("random"), std::rand()/32768.0f,
				std::rand()/32768.0f, std::rand()/32768.0f, std::rand()/32768.0f);
		}
	}

	// The matrix pushed here is popped in finish_render, so each instance's transform stays within
	// its own draw.
	void setup_render(const Kov::GL::ObjectPass &pass) const override
	{
		Kov::GL::push_matrix();
		glTranslatef(x, y, z);
		glRotatef(angle, 0, 0, 1);
		// The "random" data goes only to passes that run a program.
		if(pass.shader && shader_data)
			shader_data->apply();
		if(coloured)
			material.apply();
	}

	void finish_render(const Kov::GL::ObjectPass &) const override { Kov::GL::pop_matrix(); }
};

// The colour of a scheme's colour statement.
std::vector<float> scheme_colour(const PackIndex &pack, const std::string &scheme, const std::string &name)
{
	// Looks in the named scheme for the sub-statement whose first argument matches, then reads
	// red, green and blue from its "color" sub-statement.
	for(const Statement &c: pack.find("color_scheme", scheme)->statement->sub)
		if(c.args.at(0).text==name)
		{
			const Statement *rgb = sub(c, "color");
			return { arg_float(*rgb, 0), arg_float(*rgb, 1), arg_float(*rgb, 2) };
		}
	// A colour name missing from the scheme shows as magenta, which stands out in the saved
	// pictures.
	return { 1, 0, 1 };
}

void draw_floor(const Kov::GL::Texture &tex, Kov::GL::Program *prog, float refl)
{
	// bind is called on a const reference, hence the const_cast.
	const_cast<Kov::GL::Texture &>(tex).bind();
	if(prog)
	{
		prog->bind();
		// The floor texture is on unit 0 and "refl_tex" is on unit 1; use_shadow is 0 because no
		// shadow map is drawn.
		Kov::GL::Uniform1i(0).apply(prog->get_uniform_location("texture"));
		Kov::GL::Uniform1i(1).apply(prog->get_uniform_location("refl_tex"));
		Kov::GL::Uniform1f(refl*0).apply(prog->get_uniform_location("refl_str"));
		Kov::GL::Uniform1i(0).apply(prog->get_uniform_location("use_shadow"));
	}
	// With colour material on, each vertex's alpha reaches the lit colour, so blending fades the
	// walls.
	glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
	glEnable(GL_COLOR_MATERIAL);
	Kov::GL::Immediate imm(Kov::GL::COLOR4UB_TEXCOORD2_NORMAL3_VERTEX3);
	imm.begin(Kov::GL::QUADS);
	imm.normal(0, 0, 1);
	// Floor, then the far and side walls fading out toward their top.
	const float w = 10, h = 15;
	// Floor at z 0 over x -10 to 10 and y 0 to 15; the far wall at y 15 and the side walls at x
	// ±10 rise to z 2.
	const float quads[4][4][3] = {
		{ { -w, 0, 0 }, { w, 0, 0 }, { w, h, 0 }, { -w, h, 0 } },
		{ { -w, h, 0 }, { w, h, 0 }, { w, h, 2 }, { -w, h, 2 } },
		{ { -w, 0, 0 }, { -w, h, 0 }, { -w, h, 2 }, { -w, 0, 2 } },
		{ { w, 0, 0 }, { w, 0, 2 }, { w, h, 2 }, { w, h, 0 } },
	};
	for(const auto &q: quads)
		for(const auto &v: q)
		{
			// Alpha is 1 at z 0 and 0 at z 2, so every wall fades out toward its top.
			imm.color(1, 1, 1, v[2]==0 ? 1 : 0);
			// t is 15/20 = 0.75 at the far edge, so a 20 x 15 floor maps to 1 x 0.75 of the
			// texture and keeps its texels square.
			imm.texcoord(v[0]>0 ? 1 : 0, v[1]>0 ? h/(2*w) : 0);
			imm.vertex(v[0], v[1], v[2]);
		}
	imm.end();
	glDisable(GL_COLOR_MATERIAL);
	// Unbinding leaves no program or texture for the models drawn after the floor.
	Kov::GL::Program::unbind();
	Kov::GL::Texture::unbind();
}

void render_preview(PreviewPack &pack, const PackIndex &index, const std::string &background, bool shaders)
{
	Kov::GL::PassTag tag(shaders ? "" : "noshader");
	glViewport(0, 0, width, height);
	glClearColor(0.04f, 0.05f, 0.08f, 1);
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	glEnable(GL_DEPTH_TEST);
	glDepthFunc(GL_LEQUAL);
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnable(GL_CULL_FACE);

	// The arena's camera for a 20 x 15 field: 30 degrees from straight down.
	Kov::GL::matrix_mode(GL_PROJECTION);
	Kov::GL::load_identity();
	// near = 0.2 × 25.48 = 5.096; the frustum's half-width is near/2, the height is scaled by
	// 600/800, and the far plane is 10 × near ≈ 50.96.
	float near = 0.2f*25.48f, aspect = float(width)/height;
	Kov::GL::frustum(-near/2, near/2, -near/(2*aspect), near/(2*aspect), near, 10*near);
	Kov::GL::matrix_mode(GL_MODELVIEW);
	Kov::GL::load_identity();
	glRotatef(-30, 1, 0, 0);
	glTranslatef(0, 5.52f, -21.91f);

	// The arena's light without a shadow map: diffuse 0.8, ambient 0.3.
	glEnable(GL_LIGHTING);
	glEnable(GL_LIGHT0);
	// l = √1.09 ≈ 1.044 normalizes (0, -0.3, 1); w = 0 makes the light directional, and since it
	// is set after the camera transform, its direction is fixed in the world.
	float l = std::sqrt(0.09f+1.0f);
	const GLfloat position[4] = { 0, -0.3f/l, 1/l, 0 };
	const GLfloat diffuse[4] = { 0.8f, 0.8f, 0.8f, 1 }, specular[4] = { 1, 1, 1, 1 }, black[4] = { 0, 0, 0, 1 };
	const GLfloat ambient[4] = { 0.3f, 0.3f, 0.3f, 1 };
	// The light's own ambient is black; the 0.3 ambient comes from the light model alone.
	glLightfv(GL_LIGHT0, GL_AMBIENT, black);
	glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
	glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
	glLightfv(GL_LIGHT0, GL_POSITION, position);
	glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);

	const Statement &bg = *index.find("background", background)->statement;
	// The floor program is used only in the shader render; the first shader and texture of the
	// background are taken.
	Kov::GL::Program *floor_prog = shaders ? pack.get<Kov::GL::Program>(sub_names(bg, "shader").at(0)) : nullptr;
	draw_floor(*pack.get<Kov::GL::Texture>(sub_names(bg, "texture").at(0)), floor_prog, arg_float(*sub(bg, "reflect"), 0));

	std::vector<std::unique_ptr<Placed>> placed;
	// placed owns every instance; put returns a reference so set_color can follow directly.
	auto put = [&](const std::string &type, float x, float y, float z, float a = 0) -> Placed & {
		placed.emplace_back(new Placed(*pack.get<PreviewType>(type), x, y, z, a));
		return *placed.back();
	};
	const char *colours[] = { "red", "orange", "gold", "green", "cyan", "blue", "violet", "pearl" };
	for(unsigned i=0; i<8; ++i)
	{
		std::vector<float> c = scheme_colour(index, "rainbow", colours[i]);
		// Eight columns at x = -7.35 + 2.1i, from -7.35 to 7.35, centred on the arena; the middle
		// row alternates normal and tough, and the fourth tough brick is turned 20 degrees.
		put("normal", -7.35f+i*2.1f, 12.2f, 0.5f).set_color(c.data());
		put(i%2 ? "tough" : "normal", -7.35f+i*2.1f, 11.0f, 0.5f).set_color(c.data());
		put("tough", -7.35f+i*2.1f, 9.8f, 0.5f, i==3 ? 20 : 0).set_color(c.data());
	}
	const char *specials[] = { "steel", "steel bar", "explosive", "bumper", "cube", "tough cube", "steel cube" };
	const char *special_colours[] = { "steel", "dark steel", "ember", "", "cyan", "gold", "steel" };
	float x = -8.0f;
	for(unsigned i=0; i<7; ++i)
	{
		// An entry with no colour name gets a fixed yellow; otherwise index 2 reads "ember",
		// indices 0, 1 and 6 read "metal" and the rest read "rainbow".
		std::vector<float> c = special_colours[i][0]==0 ? std::vector<float>{ 0.95f, 0.82f, 0.3f }
			: scheme_colour(index, i==2 ? "ember" : i<2 || i==6 ? "metal" : "rainbow", special_colours[i]);
		// Widths are 4 for "steel bar", 1 from index 3 on, and 2 otherwise. Each brick is centred
		// at x + w/2 with a 0.4 gap: -7, -3.6, -0.2, 1.7, and so on.
		float w = i==1 ? 4.0f : i>=3 ? 1.0f : 2.0f;
		put(specials[i], x+w/2, 7.6f, 0.5f).set_color(c.data());
		x += w+0.4f;
	}
	for(unsigned i=0; i<4; ++i)
	{
		// Debris alternates the ember and flame colours, each piece turned a further 25 degrees.
		std::vector<float> c = scheme_colour(index, "ember", i%2 ? "flame" : "ember");
		put("debris", 5.5f+i*0.7f, 5.6f+0.3f*(i%2), 0.2f, i*25.0f).set_color(c.data());
	}
	const char *bonuses[] = { "points", "extra life", "more balls", "magnet", "free balls" };
	for(unsigned i=0; i<5; ++i)
		put(bonuses[i], -8.0f+i*2.4f, 5.0f, 0.3f);
	put("normal ball", 1.5f, 3.2f, 0.3f);
	put("power ball", 3.2f, 3.6f, 0.42f);
	put("link ball", 4.6f, 3.0f, 0.3f);
	put("normal paddle", 0.0f, 1.0f, 0.5f);

	// Models without the chosen pass are not drawn in that render.
	for(const auto &p: placed)
		if(p->has_pass(tag))
			p->render(tag);

	// Turning these off leaves the next render or test to set its own state.
	glDisable(GL_LIGHTING);
	glDisable(GL_LIGHT0);
	glDisable(GL_CULL_FACE);
	glDisable(GL_DEPTH_TEST);
}

} // namespace

TEST(PackPreview, ModelsOnEachFloor)
{
	reset_view();
	PackIndex index;
	// One PreviewPack is loaded and shared by every background and both renders.
	PreviewPack pack;
	for(const auto &bg: index.of("background"))
		for(bool shaders: { true, false })
		{
			SCOPED_TRACE(bg.first);
			render_preview(pack, index, bg.first, shaders);
			// The arena's centre shows the floor, not the clear colour.
			Pixel centre = read_pixel(width/2, height/2);
			EXPECT_GT(centre.r+centre.g+centre.b, 30);
			// Each background is saved twice: as "pack_<name>" for the shader render, and with
			// "_noshader" added for the fixed-function one.
			save_screenshot("pack_"+bg.first+(shaders ? "" : "_noshader"), width, height);
		}
	reset_view();
}

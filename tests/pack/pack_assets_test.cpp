// The bundled data pack's meshes, programs, textures and sounds, loaded with
// the engine under the shared GL test context: they load, fit the types that
// use them, compile, decode and keep to the pack's sound levels.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "kov/al/sound.h"
#include "kov/datafile/load_from_file.h"
#include "kov/fs/dir.h"
#include "kov/gl/decoded_image.h"
#include "kov/gl/immediate.h"
#include "kov/gl/mesh.h"
#include "kov/gl/program.h"
#include "kov/gl/texture_2d.h"
#include "kov/gl/texture_unit_state.h"
#include "kov/gl/uniform.h"
#include "tests/pack/pack_files.h"
#include "tests/support/gl_test_context.h"

using namespace KovTest;
using Kov::DataFile::Statement;

namespace {

struct Bounds
{
	float low[3] = { 1e9f, 1e9f, 1e9f };
	float high[3] = { -1e9f, -1e9f, -1e9f };
	float size(unsigned i) const { return high[i]-low[i]; }
};

// Loads a mesh file and checks its batches against its vertices.
Bounds load_mesh(const std::string &name)
{
	Kov::GL::Mesh mesh;
	Kov::DataFile::load_from_file(mesh, pack_data_dir()+"/"+name);
	const Kov::GL::VertexArray &va = mesh.get_vertices();
	unsigned stride = va.get_stride();
	unsigned count = va.get_data().size()/stride;
	EXPECT_GT(count, 0u);
	EXPECT_FALSE(mesh.get_batches().empty());
	for(const Kov::GL::Batch &b: mesh.get_batches())
	{
		EXPECT_EQ(b.get_type(), Kov::GL::TRIANGLES);
		EXPECT_EQ(b.get_indices().size()%3, 0u);
		EXPECT_LT(b.get_max_index(), count);
	}
	// The position is the last component of every format the pack uses.
	Bounds bounds;
	for(unsigned v=0; v<count; ++v)
		for(unsigned i=0; i<3; ++i)
		{
			float c = va.get_data()[v*stride+stride-3+i];
			bounds.low[i] = std::min(bounds.low[i], c);
			bounds.high[i] = std::max(bounds.high[i], c);
		}
	mesh.draw();
	return bounds;
}

// The programs of the pack file by name.
std::map<std::string, const Statement *> program_statements(const std::list<Statement> &pack)
{
	std::map<std::string, const Statement *> programs;
	for(const Statement &st: pack)
		if(st.keyword=="shader")
			programs[st.args.at(0).text] = &st;
	return programs;
}

// Peak of 16-bit PCM as a fraction of full scale, and length in seconds.
void measure(const std::string &path, float &peak, float &seconds)
{
	Kov::AL::Sound sound;
	sound.load_file(path);
	const std::int16_t *pcm = reinterpret_cast<const std::int16_t *>(sound.get_data());
	unsigned samples = sound.get_size()/2;
	int high = 0;
	for(unsigned i=0; i<samples; ++i)
		high = std::max(high, std::abs(int(pcm[i])));
	peak = high/32768.0f;
	unsigned channels = (sound.get_format()==AL_FORMAT_STEREO16 ? 2 : 1);
	seconds = float(samples)/channels/sound.get_freq();
}

} // namespace

TEST(PackAssets, MeshesFitTheirTypes)
{
	reset_view();
	PackIndex pack;
	// The size each type gives its mesh: boxes for bricks and paddles, the
	// diameter for balls; the bonus capsule's is fixed by the game.
	std::map<std::string, std::vector<float>> expected;
	for(const char *kind: { "brick", "paddle" })
		for(const auto &item: pack.of(kind))
		{
			const Statement &st = *item.second.statement;
			const Statement *size = sub(st, "size");
			std::vector<float> s = size ? std::vector<float>{ arg_float(*size, 0), arg_float(*size, 1), arg_float(*size, 2) }
				: std::string(kind)=="brick" ? std::vector<float>{ 1, 1, 1 } : std::vector<float>{ 4, 0.5f, 1 };
			expected[sub_names(st, "mesh").at(0)] = s;
			for(const Statement &lod: st.sub)
				if(lod.keyword=="lod_mesh")
					expected[lod.args.at(1).text] = s;
		}
	for(const auto &item: pack.of("ball"))
	{
		const Statement *radius = sub(*item.second.statement, "radius");
		float d = 2*(radius ? arg_float(*radius, 0) : 0.3f);
		expected[sub_names(*item.second.statement, "mesh").at(0)] = { d, d, d };
	}
	for(const auto &item: pack.of("bonus"))
		expected[sub_names(*item.second.statement, "mesh").at(0)] = { 1.6f, 0.6f, 0.6f };

	std::list<std::string> files = Kov::FS::list_filtered(pack_data_dir(), "\\.mesh$");
	EXPECT_EQ(files.size(), expected.size());
	for(const std::string &f: files)
	{
		SCOPED_TRACE(f);
		Bounds b = load_mesh(f);
		auto i = expected.find(f);
		ASSERT_NE(i, expected.end()) << "no type uses it";
		for(unsigned k=0; k<3; ++k)
		{
			EXPECT_NEAR(b.size(k), i->second[k], 0.002f) << "axis " << k;
			// Centred on the body's origin.
			EXPECT_NEAR(b.low[k]+b.high[k], 0.0f, 0.002f) << "axis " << k;
		}
	}
}

TEST(PackAssets, ProgramsCompileWithTheNamesTheGameSets)
{
	reset_view();
	std::list<Statement> pack = read_statements(pack_dir()+"/kalvoro.data");
	std::map<std::string, const Statement *> statements = program_statements(pack);
	std::map<std::string, std::vector<const char *>> uniforms = {
		{ "glow", { "texture1", "texture2", "offset" } },
		{ "background", { "texture", "refl_tex", "refl_str", "use_shadow", "shadow" } },
		{ "background_grid", { "texture", "refl_tex", "refl_str", "use_shadow", "shadow" } },
		{ "brick", { "random", "use_shadow", "shadow", "noise" } },
		{ "brick_metal", { "random", "use_shadow", "shadow", "noise" } },
		{ "object", { "use_shadow", "shadow", "texture", "use_texture" } },
	};
	EXPECT_EQ(statements.size(), uniforms.size());
	for(const auto &p: statements)
	{
		SCOPED_TRACE(p.first);
		Kov::GL::Program prog;
		Kov::GL::Program::Loader loader(prog);
		loader.load(*p.second);
		EXPECT_TRUE(prog.is_linked());
		for(const char *u: uniforms[p.first])
			EXPECT_GE(prog.get_uniform_location(u), 0) << u;
	}
}

TEST(PackAssets, FloorProgramDrawsItsTextureWithoutShadowOrReflection)
{
	// The floor program before the first lit pass: "shadow" was never set, so
	// it still names unit 0 like "texture".  The floor must draw all the same.
	reset_view();
	std::list<Statement> pack = read_statements(pack_dir()+"/kalvoro.data");
	Kov::GL::Program prog;
	Kov::GL::Program::Loader loader(prog);
	loader.load(*program_statements(pack).at("background"));
	Kov::GL::Texture2D tex;
	tex.storage(Kov::GL::RGB, 1, 1, 0);
	const unsigned char grey[4] = { 200, 200, 200, 0 };
	tex.image(0, Kov::GL::RGB, GL_UNSIGNED_BYTE, grey);
	tex.parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);

	// No ambient, a white light straight down onto the quad.
	const GLfloat none[4] = { 0, 0, 0, 1 };
	const GLfloat white[4] = { 1, 1, 1, 1 };
	const GLfloat down[4] = { 0, 0, 1, 0 };
	glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
	glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
	glLightfv(GL_LIGHT0, GL_POSITION, down);
	prog.bind();
	Kov::GL::Uniform1i(0).apply(prog.get_uniform_location("texture"));
	Kov::GL::Uniform1f(0).apply(prog.get_uniform_location("refl_str"));
	Kov::GL::Uniform1i(0).apply(prog.get_uniform_location("use_shadow"));
	Kov::GL::Immediate imm(Kov::GL::COLOR4UB_TEXCOORD2_NORMAL3_VERTEX3);
	imm.begin(Kov::GL::QUADS);
	imm.normal(0, 0, 1);
	imm.texcoord(0, 0); imm.vertex(0, 0, 0);
	imm.texcoord(1, 0); imm.vertex(64, 0, 0);
	imm.texcoord(1, 1); imm.vertex(64, 64, 0);
	imm.texcoord(0, 1); imm.vertex(0, 64, 0);
	imm.end();
	Kov::GL::Program::unbind();
	Kov::GL::Texture::unbind();
	const GLfloat dim[4] = { 0.2f, 0.2f, 0.2f, 1 };
	glLightModelfv(GL_LIGHT_MODEL_AMBIENT, dim);
	Pixel p = read_pixel(32, 32);
	EXPECT_NEAR(p.r, 200, 3);
	EXPECT_NEAR(p.g, 200, 3);
}

TEST(PackAssets, TexturesDecodeAtPowerOfTwoSizes)
{
	reset_view();
	std::list<std::string> files = Kov::FS::list_filtered(pack_data_dir(), "\\.png$");
	EXPECT_GE(files.size(), 3u);
	for(const std::string &f: files)
	{
		SCOPED_TRACE(f);
		Kov::GL::DecodedImage image;
		image.load_file(pack_data_dir()+"/"+f);
		unsigned w = image.get_width(), h = image.get_height();
		EXPECT_EQ(w&(w-1), 0u);
		EXPECT_EQ(h&(h-1), 0u);
		EXPECT_GE(std::min(w, h), 64u);
		EXPECT_LE(std::max(w, h), 512u);
	}
}

TEST(PackAssets, SoundsAreShortAndMusicIsQuieter)
{
	std::list<std::string> effects = Kov::FS::list_filtered(pack_data_dir(), "\\.ogg$");
	std::list<std::string> music = Kov::FS::list_filtered(pack_dir()+"/music", "\\.ogg$");
	ASSERT_GE(effects.size(), 2u);
	ASSERT_GE(music.size(), 2u);
	float quietest_effect = 1;
	for(const std::string &f: effects)
	{
		SCOPED_TRACE(f);
		float peak, seconds;
		measure(pack_data_dir()+"/"+f, peak, seconds);
		// Peaks below -1 dBFS; hits 150 ms at most, chimes half a second.
		EXPECT_LT(peak, 0.891f);
		EXPECT_LE(seconds, f.compare(0, 4, "hit_")==0 ? 0.151f : 0.501f);
		quietest_effect = std::min(quietest_effect, peak);
	}
	for(const std::string &f: music)
	{
		SCOPED_TRACE(f);
		float peak, seconds;
		measure(pack_dir()+"/music/"+f, peak, seconds);
		EXPECT_LT(peak, quietest_effect);
		EXPECT_GE(seconds, 40.0f);
		EXPECT_LE(seconds, 120.0f);
	}
}

/*
 * Draws whole World frames under every effect setting and checks both the picture and the GL state
 * left behind. The fixture registers the item keywords, then loads the shader programs, three box
 * meshes, the floor, the materials and the ball, paddle, bonus and brick types from text.
 * make_world builds a small level from them, and draw_frame sets the state the application would
 * before World::render. PassSpy, added to the scene, counts the passes each setting draws. Other
 * tests check the quake, the bonus indicators, a level preview, and the sizes and completeness of
 * the effect framebuffers.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "kov/gl/fixed_light.h"
#include "kov/gl/framebuffer_object.h"
#include "kov/gl/material.h"
#include "kov/gl/matrix.h"
#include "kov/gl/mesh.h"
#include "kov/gl/program.h"
#include "kov/gl/texture_2d.h"

#include "game/world/background.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/bonus_actions.h"
#include "game/world/bonus_type.h"
#include "game/world/camera.h"
#include "game/world/level.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/glow.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/reflection.h"
#include "game/world/shadow_map.h"
#include "game/world/world.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"
#include "tests/world/world_fixture.h"

namespace {

// The full frame's picture is drawn at the game's size.
const unsigned frame_width = 800;
const unsigned frame_height = 600;
// The comma expression calls request_window_size during static initialisation, before any test
// runs.
const bool window_asked = (KovTest::request_window_size(frame_width, frame_height), true);

// A box of the given size about the origin, one quad per face.
std::string box_mesh(const char *name, float sx, float sy, float sz)
{
	// The corners of each face of a cube from -1 to 1, wound counter-clockwise seen from outside,
	// so culling back faces keeps the outer side; the normals below follow the same face order.
	static const int faces[6][4][3] = {
		{ { -1, -1, -1 }, { -1, -1, 1 }, { -1, 1, 1 }, { -1, 1, -1 } },
		{ { 1, -1, -1 }, { 1, 1, -1 }, { 1, 1, 1 }, { 1, -1, 1 } },
		{ { -1, -1, -1 }, { 1, -1, -1 }, { 1, -1, 1 }, { -1, -1, 1 } },
		{ { -1, 1, -1 }, { -1, 1, 1 }, { 1, 1, 1 }, { 1, 1, -1 } },
		{ { -1, -1, -1 }, { -1, 1, -1 }, { 1, 1, -1 }, { 1, -1, -1 } },
		{ { -1, -1, 1 }, { 1, -1, 1 }, { 1, 1, 1 }, { -1, 1, 1 } }
	};
	static const int normals[6][3] = { { -1, 0, 0 }, { 1, 0, 0 }, { 0, -1, 0 }, { 0, 1, 0 }, { 0, 0, -1 }, { 0, 0, 1 } };
	std::ostringstream out;
	out << "mesh \"" << name << "\" { vertices NORMAL3_VERTEX3 {\n";
	for(unsigned f=0; f<6; ++f)
		for(const int *c: faces[f])
		{
			out << "normal3 " << normals[f][0] << ' ' << normals[f][1] << ' ' << normals[f][2] << ";\n";
			// Halving the sizes centres the box: brick.mesh, 2 by 1 by 1, has x from -1 to 1 and y
			// and z from -0.5 to 0.5.
			out << "vertex3 " << c[0]*sx/2 << ' ' << c[1]*sy/2 << ' ' << c[2]*sz/2 << ";\n";
		}
	out << "}; batch QUADS { indices";
	// Four vertices per face make 24, taken in order as six quads.
	for(unsigned i=0; i<24; ++i)
		out << ' ' << i;
	out << "; }; };\n";
	return out.str();
}

// Lit by light 0 and the ambient, darkened in the pass "light" where the
// shadow map on unit 2 says so.
const char *const shaders = R"(
shader "lit"
{
	vertex_shader "
varying vec3 normal;
varying vec3 shadow_coord;
void main()
{
	vec4 eye = gl_ModelViewMatrix*gl_Vertex;
	normal = gl_NormalMatrix*gl_Normal;
	shadow_coord = vec3(dot(eye, gl_EyePlaneS[2]), dot(eye, gl_EyePlaneT[2]), dot(eye, gl_EyePlaneR[2]));
	gl_Position = ftransform();
}";
	fragment_shader "
uniform int use_shadow;
uniform sampler2DShadow shadow;
varying vec3 normal;
varying vec3 shadow_coord;
void main()
{
	float lit = 1.0;
	if(use_shadow==1)
		lit = shadow2D(shadow, shadow_coord).r;
	float d = max(dot(normalize(normal), normalize(gl_LightSource[0].position.xyz)), 0.0);
	vec3 c = gl_LightModel.ambient.rgb*gl_FrontMaterial.ambient.rgb+gl_FrontMaterial.diffuse.rgb*gl_LightSource[0].diffuse.rgb*d*lit;
	gl_FragColor = vec4(c, 1.0);
}";
};

shader "floor shader"
{
	vertex_shader "
varying vec3 shadow_coord;
varying vec4 screen;
void main()
{
	vec4 eye = gl_ModelViewMatrix*gl_Vertex;
	shadow_coord = vec3(dot(eye, gl_EyePlaneS[2]), dot(eye, gl_EyePlaneT[2]), dot(eye, gl_EyePlaneR[2]));
	gl_FrontColor = gl_Color;
	gl_TexCoord[0] = gl_MultiTexCoord0;
	screen = ftransform();
	gl_Position = screen;
}";
	fragment_shader "
uniform sampler2D texture;
uniform sampler2D refl_tex;
uniform float refl_str;
uniform int use_shadow;
uniform sampler2DShadow shadow;
varying vec3 shadow_coord;
varying vec4 screen;
void main()
{
	float lit = 1.0;
	if(use_shadow!=0)
		lit = shadow2D(shadow, shadow_coord).r;
	vec3 light = gl_LightModel.ambient.rgb+gl_LightSource[0].diffuse.rgb*lit;
	vec3 colour = gl_Color.rgb*texture2D(texture, gl_TexCoord[0].st).rgb*light;
	if(use_shadow==0 && refl_str>0.0)
		colour += texture2D(refl_tex, screen.xy/screen.w*0.5+0.5).rgb*refl_str;
	gl_FragColor = vec4(colour, gl_Color.a);
}";
};

shader "glow"
{
	vertex_shader "
void main()
{
	gl_TexCoord[0] = gl_MultiTexCoord0;
	gl_Position = ftransform();
}";
	fragment_shader "
uniform sampler2D texture1;
uniform sampler2D texture2;
uniform vec2 offset;
void main()
{
	vec2 uv = gl_TexCoord[0].st;
	vec3 sum = texture2D(texture1, uv).rgb*0.4+(texture2D(texture1, uv+offset).rgb+texture2D(texture2, uv-offset).rgb)*0.3;
	gl_FragColor = vec4(sum, 1.0);
}";
};
)";

// The passes of a lit, shadow-casting model.
const char *const lit_passes =
	"shader \"lit\" { uniform1i \"use_shadow\" 0; uniform1i \"shadow\" 2; };\n"
	"pass \"light\" { shader \"lit\" { uniform1i \"use_shadow\" 1; uniform1i \"shadow\" 2; }; };\n"
	"pass \"noshader\" { };\n"
	"pass \"shadow\" { };\n";

// The floor background names the floor shader, and its reflect value, 0.3, becomes that shader's
// refl_str, the weight of the reflected picture.
const char *const types = R"(
texture "floor.png" { min_filter LINEAR; storage LUMINANCE 2 2 0; raw_data "xdxd"; };
background "floor" { texture "floor.png"; shader "floor shader"; reflect 0.3; };
material "ball" { diffuse 1 1 1 1; ambient 1 1 1 1; emission 1 0.9 0.5 1; };
material "paddle" { diffuse 0.6 0.65 0.7 1; ambient 0.6 0.65 0.7 1; };
)";

class WorldRender: public testing::Test
{
protected:
	WorldTest::WorldFixture host;
	std::unique_ptr<World> world;

	void SetUp() override
	{
		// Keywords are registered before any load, and each load follows the items it names:
		// shaders and meshes, then the floor and materials, then the types that use them.
		WorldTest::FixtureCollection &res = host.resources;
		res.register_ball_and_paddle();
		res.register_keyword<BrickType, BrickType, true>("brick");
		res.register_keyword<BonusType, BonusType, true>("bonus");
		res.register_keyword<Background, Background, true>("background");
		res.register_keyword<Kov::GL::Material>("material");
		res.register_keyword<Kov::GL::Mesh>("mesh");
		res.register_keyword<Kov::GL::Program>("shader");
		res.register_keyword<Kov::GL::Texture2D, Kov::GL::Texture>("texture");
		res.load(shaders);
		res.load(box_mesh("ball.mesh", 0.6f, 0.6f, 0.6f)+box_mesh("brick.mesh", 2, 1, 1)+box_mesh("paddle.mesh", 4, 0.5f, 1));
		res.load(types);
		// Only the ball has a glow pass; the paddle and bricks carry just the lit passes.
		res.load(std::string("ball \"normal ball\" { mesh \"ball.mesh\"; material \"ball\"; radius 0.3;\n")+lit_passes+"pass \"glow\" { }; };\n"
			"paddle \"normal paddle\" { mesh \"paddle.mesh\"; material \"paddle\"; size 4 0.5 1;\n"+lit_passes+"};\n"
			"bonus \"slow\" { mesh \"ball.mesh\"; material \"paddle\"; duration 10; };\n"
			"brick \"red\" { mesh \"brick.mesh\"; size 2 1 1; color \"red\" { color 0.9 0.15 0.1; };\n"+lit_passes+"};\n");

		host.window_width = KovTest::view_size;
		host.window_height = KovTest::view_size;
		host.settings.shadow_quality = 7;
	}

	void TearDown() override
	{
		world.reset();
		KovTest::reset_view();
	}

	// A small level: three bricks in a row, the paddle and a ball held in
	// front of it.
	void make_world(bool with_background = true)
	{
		world.reset(new World(host, 20, 15));
		for(int i=-1; i<=1; ++i)
		{
			Brick *b = new Brick(*world, *host.resources.get<BrickType>("red"));
			// Bricks 2 units wide, centred at x -4, 0 and 4 along y 9, leaving 2-unit gaps between
			// them.
			b->set_position(Vector3(i*4, 9, 0.5));
		}
		new Paddle(*world, *host.resources.get<PaddleType>("normal paddle"));
		world->attach_ball(new Ball(*world, *host.resources.get<BallType>("normal ball")));
		if(with_background)
			world->set_background(*host.resources.get<Background>("floor"));
	}

	// The application's state around a frame.
	void draw_frame(unsigned width = KovTest::view_size, unsigned height = KovTest::view_size)
	{
		// The depth test and blend function set here are what the effect test later checks are
		// still in place after World::render.
		KovTest::reset_view();
		glViewport(0, 0, width, height);
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		glEnable(GL_DEPTH_TEST);
		glDepthFunc(GL_LEQUAL);
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		glEnable(GL_CULL_FACE);
		world->render();
	}
};

// Counts the passes the scene draws.
class PassSpy: public Kov::GL::Renderable
{
public:
	// Mutable because render is const; keyed by pass name.
	mutable std::map<std::string, unsigned> counts;

	// Claiming every pass makes the scene call render for each one it draws.
	bool has_pass(const Kov::GL::PassTag &) const override { return true; }
	void render(const Kov::GL::PassTag &tag) const override
	{
		for(const char *name: { "", "noshader", "light", "shadow", "glow" })
			if(tag==Kov::GL::PassTag(name))
				++counts[name];
	}
};

struct EffectCase
{
	bool shaders, glow, reflection, shadows;
};

std::ostream &operator<<(std::ostream &out, const EffectCase &c)
{
	return out << "shaders " << c.shaders << " glow " << c.glow << " reflection " << c.reflection << " shadows " << c.shadows;
}

GLint get_int(GLenum what)
{
	GLint v = -1;
	glGetIntegerv(what, &v);
	return v;
}

int brightness(const KovTest::Pixel &p)
{
	return p.r+p.g+p.b;
}

TEST_F(WorldRender, EveryEffectCombinationDrawsAndRestoresTheState)
{
	for(unsigned bits=0; bits<16; ++bits)
	{
		// Bit 3 is shaders, 2 glow, 1 reflection and 0 shadows: bits 10 turns on shaders and
		// reflection only.
		EffectCase c = { bool(bits&8), bool(bits&4), bool(bits&2), bool(bits&1) };
		SCOPED_TRACE(testing::PrintToString(c));
		host.settings.use_shaders = c.shaders;
		host.settings.glow = c.glow;
		host.settings.reflection = c.reflection;
		host.settings.shadows = c.shadows;
		make_world();
		// The glow needs shaders as well; the reflection and shadow map do not.
		EXPECT_EQ(world->get_glow()!=nullptr, c.glow && c.shaders);
		EXPECT_EQ(world->get_reflection()!=nullptr, c.reflection);
		EXPECT_EQ(world->get_shadow_map()!=nullptr, c.shadows);

		PassSpy spy;
		world->get_scene().add(spy);
		// Clears errors left from earlier calls, so the check after the frame sees only its own.
		while(glGetError()!=GL_NO_ERROR) { }
		draw_frame();
		EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
		world->get_scene().remove(spy);

		// Shadows split the lighting into the lit pass and the added main
		// pass; the reflection draws the main pass once more, mirrored.
		std::map<std::string, unsigned> passes;
		// For example, shaders off with reflection and shadows gives noshader 3 and shadow 1;
		// shaders on with both gives the main pass 2, shadow 1 and light 1.
		passes[c.shaders ? "" : "noshader"] = 1+c.reflection+(!c.shaders && c.shadows);
		if(c.shadows)
			passes["shadow"] = 1;
		if(c.shadows && c.shaders)
			passes["light"] = 1;
		if(c.glow && c.shaders)
			passes["glow"] = 1;
		EXPECT_EQ(spy.counts, passes);

		// The frame must leave lighting off, the depth and blend settings of draw_frame, no
		// program, 2D texture or framebuffer bound, unit 0 active and counter-clockwise front
		// faces.
		EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
		EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
		EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
		EXPECT_EQ(get_int(GL_BLEND_SRC), GL_SRC_ALPHA);
		EXPECT_EQ(get_int(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
		EXPECT_EQ(get_int(GL_CURRENT_PROGRAM), 0);
		EXPECT_EQ(get_int(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
		EXPECT_EQ(get_int(GL_TEXTURE_BINDING_2D), 0);
		EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
		EXPECT_EQ(get_int(GL_FRAMEBUFFER_BINDING_EXT), 0);
		EXPECT_EQ(get_int(GL_FRONT_FACE), GL_CCW);

		// The floor fills the middle of the view; the red bricks, across the
		// middle farther up, stand out from it.
		KovTest::Pixel floor = KovTest::read_pixel(32, 20);
		EXPECT_GT(brightness(floor), 60) << floor;
		int reddest = 0;
		for(int y=24; y<64; ++y)
		{
			KovTest::Pixel p = KovTest::read_pixel(32, y);
			// Red above both the pixel's green and the floor's red, so a bright grey floor cannot
			// pass for a brick.
			reddest = std::max(reddest, p.r-std::max(p.g, floor.r));
		}
		EXPECT_GT(reddest, 40);

		if(bits==15)
			KovTest::save_screenshot("world_full_effects", KovTest::view_size, KovTest::view_size);
		if(bits==0)
			KovTest::save_screenshot("world_no_effects", KovTest::view_size, KovTest::view_size);
		// Each combination builds its own World and drops it before the next.
		world.reset();
	}
}

TEST_F(WorldRender, FullEffectsFrameAtTheGamesSize)
{
	host.window_width = frame_width;
	host.window_height = frame_height;
	host.settings.shadows = true;
	// Every effect is on at quality 9 and the game's 800 by 600; the floor is read low in the
	// frame and a brick higher up.
	host.settings.shadow_quality = 9;
	host.settings.glow = true;
	host.settings.reflection = true;
	make_world();
	draw_frame(frame_width, frame_height);
	EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
	KovTest::save_screenshot("world_full_effects_800x600", frame_width, frame_height);

	KovTest::Pixel floor = KovTest::read_pixel(400, 200);
	KovTest::Pixel brick = KovTest::read_pixel(400, 360);
	EXPECT_GT(brightness(floor), 60) << floor;
	EXPECT_GT(brick.r, brick.g+60) << brick;
}

TEST_F(WorldRender, QuakeShakesTheView)
{
	make_world();
	for(float quake: { 0.0f, 1.0f })
	{
		SCOPED_TRACE(quake);
		world->set_quake(quake);
		WorldTest::step(*world, 1);
		draw_frame();
		float drawn[16];
		// render leaves the shaken camera matrix in place, so it can be read back and compared.
		glGetFloatv(GL_MODELVIEW_MATRIX, drawn);

		world->get_camera().apply();
		// The expected shake is 0.02 units along y times the sine of the phase; with quake 0 the
		// phase stays 0 and the shift is 0.
		Kov::GL::translate(0, 0.02f*std::sin(world->get_quake_phase()), 0);
		float expected[16];
		glGetFloatv(GL_MODELVIEW_MATRIX, expected);
		for(unsigned i=0; i<16; ++i)
			EXPECT_FLOAT_EQ(drawn[i], expected[i]) << i;
		EXPECT_EQ(world->get_quake_phase()!=0, quake!=0);
	}
}

TEST_F(WorldRender, RunningEffectsStackTheirIndicatorsDownTheCorner)
{
	make_world();
	const BonusType &type = *host.resources.get<BonusType>("slow");
	FrictionAction friction(0.5f);
	GravityAction gravity(0.5f);
	UnlimitedBallsAction unlimited;
	// Three effects of the same bonus type, each with its own indicator.
	for(const BonusAction *action: std::initializer_list<const BonusAction *>{ &friction, &gravity, &unlimited })
		world->add_bonus_effect(type, *action);
	// The indicators slide in over a quarter of a second.
	WorldTest::step(*world, 15);
	// Fifteen default steps of 20 ms make 300 ms, so the indicators have finished sliding in.
	draw_frame();
	KovTest::save_screenshot("world_bonus_indicators", KovTest::view_size, KovTest::view_size);
	// An 18-unit overlay on 64 pixels: the dials, 0.7 units in radius, sit
	// 2.3 units in from the right edge, at heights 6.5, 5.0 and 3.5 units.
	auto pixel_y = [](float units) { return int((units+9)*KovTest::view_size/18); };
	// pixel_y maps -9 to 9 units onto the view, so 6.5 gives 55, 5.0 gives 49 and 3.5 gives 44.
	// The column lies 0.3 units left of the dial centre at 6.7, inside its 0.7 radius, so 6.4
	// gives pixel 54.
	const int dial_x = int((9-2.3f-0.3f+9)*KovTest::view_size/18);
	std::vector<KovTest::Pixel> with;
	// 7.5 and 2.5 lie above and below the dials and should not change.
	for(float y: { 6.5f, 5.0f, 3.5f, 7.5f, 2.5f })
		with.push_back(KovTest::read_pixel(dial_x, pixel_y(y)));

	world->clear_bonus_effects();
	draw_frame();
	unsigned i = 0;
	for(float y: { 6.5f, 5.0f, 3.5f, 7.5f, 2.5f })
	{
		SCOPED_TRACE(y);
		KovTest::Pixel without = KovTest::read_pixel(dial_x, pixel_y(y));
		// Only the three dials' rows change.
		EXPECT_EQ(with[i]==without, i>=3) << with[i] << " " << without;
		++i;
	}
}

TEST_F(WorldRender, LevelPreviewDrawsTheFloorAndTheBricksInTheirColours)
{
	Level level;
	level.set_size(20, 15);
	// A level on its own, with no World: one brick of type red at 0, 9 in the colour red.
	Level::BrickDef def(*host.resources.get<BrickType>("red"));
	def.color = "red";
	def.x = 0;
	def.y = 9;
	level.add_brick(def);

	// Loading the test's texture left it bound.
	Kov::GL::Texture::unbind();
	KovTest::reset_view();
	glEnable(GL_DEPTH_TEST);
	glEnable(GL_CULL_FACE);
	Camera(20, 15, 0.5235988f, 1).apply();
	Kov::GL::FixedLight().apply_to(0);
	glEnable(GL_LIGHTING);
	glEnable(GL_LIGHT0);
	// Only the noshader pass, under the fixed light set above.
	level.render("noshader");
	glDisable(GL_LIGHT0);
	glDisable(GL_LIGHTING);
	glDisable(GL_CULL_FACE);
	KovTest::save_screenshot("level_preview", KovTest::view_size, KovTest::view_size);

	KovTest::Pixel floor = KovTest::read_pixel(32, 20);
	EXPECT_EQ(floor, (KovTest::Pixel{ 127, 127, 127, 255 }));
	int reddest = 0;
	for(int y=24; y<64; ++y)
	{
		KovTest::Pixel p = KovTest::read_pixel(32, y);
		reddest = std::max(reddest, p.r-std::max(p.g, floor.r));
	}
	EXPECT_GT(reddest, 40);
}

TEST_F(WorldRender, EffectSizesFollowTheLevelAndTheWindow)
{
	host.settings.shadows = true;
	host.settings.shadow_quality = 9;
	make_world();
	const ShadowMap &map = *world->get_shadow_map();
	// Quality 9 gives a 512-texel map, and the extent matches the level's width of 20.
	EXPECT_EQ(map.get_size(), 512U);
	EXPECT_EQ(map.get_depth_texture().get_width(), 512U);
	EXPECT_FLOAT_EQ(map.get_extent(), 20);
	EXPECT_FLOAT_EQ(map.get_near(), -10);
	EXPECT_NEAR(map.get_far(), 9.31, 0.01);
	EXPECT_NEAR(map.get_direction().length_squared(), 1, 1e-6);

	// Odd sizes show the rounding: 801 and 601 give 400 and 300, half rounded down.
	host.window_width = 801;
	host.window_height = 601;
	Glow glow(host, *host.resources.get<Kov::GL::Program>("glow"));
	EXPECT_EQ(glow.get_width(), 400U);
	EXPECT_EQ(glow.get_height(), 300U);
	// The two samplers and the offset.
	EXPECT_EQ(glow.get_shader_data_a().size(), 3U);
	EXPECT_EQ(glow.get_shader_data_b().size(), 3U);
	// The reflection is drawn at the glow's size too.
	Reflection reflection(host);
	EXPECT_EQ(reflection.get_width(), 400U);
	EXPECT_EQ(reflection.get_height(), 300U);
	EXPECT_EQ(reflection.get_texture().get_width(), 400U);
	EXPECT_EQ(reflection.get_texture().get_height(), 300U);
}

TEST_F(WorldRender, EffectFramebuffersAreComplete)
{
	host.settings.shadows = true;
	host.settings.glow = true;
	host.settings.reflection = true;
	make_world();
	draw_frame();
	// After a frame, since the glow attaches its colour target as it draws.
	EXPECT_EQ(world->get_shadow_map()->get_framebuffer().check_status(), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
	EXPECT_EQ(world->get_reflection()->get_framebuffer().check_status(), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
	EXPECT_EQ(world->get_glow()->get_framebuffer().check_status(), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
	// Leaves the default framebuffer bound for the tests that follow.
	Kov::GL::FramebufferObject::unbind();
}

TEST_F(WorldRender, NoGlowWithoutItsProgram)
{
	host.settings.glow = true;
	make_world();
	// The fixture's host has a glow program loaded, so a glow is made.
	ASSERT_NE(world->get_glow(), nullptr);

	// An empty entry stands for a program the hardware cannot run; a name
	// no data file declares and no loose file holds is missing.
	WorldTest::WorldFixture bare;
	bare.settings.glow = true;
	World missing(bare, 20, 15);
	// The bare host registers nothing, and the World is still built, without a glow.
	EXPECT_EQ(missing.get_glow(), nullptr);
	bare.resources.register_keyword<Kov::GL::Program>("shader");
	// A null entry under glow, as Resources keeps for unsupported shaders, also gives no glow.
	bare.resources.add<Kov::GL::Program>("glow", nullptr);
	World unsupported(bare, 20, 15);
	EXPECT_EQ(unsupported.get_glow(), nullptr);
}

TEST_F(WorldRender, WallsWithoutBackgroundDrawUntextured)
{
	host.settings.use_shaders = true;
	// Shaders on but no background: the walls still draw the middle of the view bright.
	make_world(false);
	draw_frame();
	EXPECT_GT(brightness(KovTest::read_pixel(32, 20)), 60);
}

} // namespace

// The bundled data pack loaded into the game's own resource collection, as
// the game loads it at start-up.

#include <list>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/world/award.h"
#include "game/world/background.h"
#include "game/world/ball_type.h"
#include "game/world/brick_type.h"
#include "game/world/color_scheme.h"
#include "game/world/level.h"
#include "game/world/paddle_type.h"
#include "game/world/resources.h"
#include "game/world/series.h"
#include "game/world/world.h"
#include "kov/al/context.h"
#include "kov/al/device.h"
#include "kov/gl/program.h"
#include "kov/gltk/resources.h"
#include "kov/gltk/style.h"
#include "tests/pack/pack_files.h"
#include "tests/pack/pack_host.h"
#include "tests/support/gl_test_context.h"

using namespace KovTest;

TEST(GamePack, PackFileLoadsIntoTheGamesCollection)
{
	reset_view();
	Resources res;
	res.load_file(pack_dir()+"/kalvoro.data");

	// The world's glow looks its program up by name; every program of the
	// pack links on this OpenGL.
	for(const std::string &name: res.get_names<Kov::GL::Program>())
	{
		SCOPED_TRACE(name);
		const Kov::GL::Program *prog = res.get<Kov::GL::Program>(name);
		ASSERT_TRUE(prog);
		EXPECT_TRUE(prog->is_linked());
	}
	EXPECT_TRUE(res.get<Kov::GL::Program>("glow"));

	// The World asks "Immortal" for the value 1 when it is built, and the
	// other two when the level is cleared.
	EXPECT_GT(res.get<Award>("Immortal")->get_points(1), 0u);
	EXPECT_GT(res.get<Award>("Collector")->get_points(100), res.get<Award>("Collector")->get_points(50));
	EXPECT_GT(res.get<Award>("Juggler")->get_points(3), res.get<Award>("Juggler")->get_points(2));
	EXPECT_EQ(res.get<Award>("Juggler")->get_points(1), 0u);

	for(const char *scheme: { "rainbow", "ember", "metal" })
		EXPECT_NO_THROW(res.get<ColorScheme>(scheme)->get_color("")) << scheme;
}

TEST(GamePack, TypesLoadWithWhatTheWorldDraws)
{
	reset_view();
	Kov::AL::Device device;
	Kov::AL::Context context(device);
	StandIn::PackHost host;
	{
		InFolder folder(pack_data_dir());
		load_pack(host.resources);
	}
	const Resources &res = host.resources;
	EXPECT_TRUE(res.get<BallType>("normal ball"));
	EXPECT_TRUE(res.get<PaddleType>("normal paddle"));
	// Looked up as the game looks them up: without creating them.
	const Kov::GLtk::Resources &ui = host.resources.get_ui_resources();
	for(const char *style: { "splash", "float" })
		EXPECT_NO_THROW(ui.get<Kov::GLtk::Style>(style)) << style;

	// The passes the editor and the world draw bricks in; every model casts
	// a shadow and takes part in the lit pass.
	const Kov::GL::PassTag passes[] = { "noshader", "light", "shadow" };
	std::list<const Kov::GL::Object *> models;
	for(BrickType *t: res.get_list<BrickType>())
	{
		models.push_back(t);
		EXPECT_NO_THROW(t->get_color(""));
	}
	for(BallType *t: res.get_list<BallType>())
		models.push_back(t);
	for(PaddleType *t: res.get_list<PaddleType>())
		models.push_back(t);
	EXPECT_GE(models.size(), 10u);
	for(const Kov::GL::Object *m: models)
	{
		ASSERT_GE(m->get_mesh_count(), 1u);
		EXPECT_TRUE(m->get_mesh(0));
		for(const Kov::GL::PassTag &p: passes)
			EXPECT_TRUE(m->has_pass(p));
	}

	// Backgrounds draw with a texture, and reflect a little.
	EXPECT_GE(res.get_list<Background>().size(), 2u);
	for(Background *bg: res.get_list<Background>())
	{
		EXPECT_TRUE(bg->get_texture());
		EXPECT_GT(bg->get_reflect(), 0.0f);
	}
}

TEST(GamePack, EveryLevelCreatesItsWorld)
{
	reset_view();
	Kov::AL::Device device;
	Kov::AL::Context context(device);
	StandIn::PackHost host;
	{
		InFolder folder(pack_data_dir());
		EXPECT_EQ(load_pack(host.resources), std::set<std::string>{ "userinterface" });
	}
	const Resources &res = host.resources;
	std::list<Level *> levels = res.get_list<Level>();
	EXPECT_GE(levels.size(), 12u);
	for(const Level *level: levels)
	{
		SCOPED_TRACE(level->get_title());
		EXPECT_FALSE(level->get_title().empty());
		std::unique_ptr<World> world(level->create_world(host));
		EXPECT_TRUE(world);
	}
	EXPECT_GE(res.get_list<Series>().size(), 2u);
	for(const Series *series: res.get_list<Series>())
		EXPECT_GE(series->get_levels().size(), 6u);
}

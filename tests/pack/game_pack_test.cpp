// The bundled data pack loaded into the game's own resource collection, as
// the game loads it at start-up.

#include <string>

#include <gtest/gtest.h>

#include "game/world/award.h"
#include "game/world/color_scheme.h"
#include "game/world/resources.h"
#include "kov/gl/program.h"
#include "tests/pack/pack_files.h"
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

	for(const std::string &scheme: { "rainbow", "ember", "metal" })
		EXPECT_NO_THROW(res.get<ColorScheme>(scheme)->get_color("")) << scheme;
}

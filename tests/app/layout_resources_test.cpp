/*
 * Tests that the data pack's user-interface layouts load as resources once the game's window
 * exists, and that a second layout under a taken name is rejected with its file and line. A
 * Resources with no window refuses layouts.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/world/resources.h"
#include "kov/core/exception.h"
#include "kov/gltk/user_interface.h"
#include "tests/support/gl_test_context.h"

#include "play_folder.h"

namespace {

class LayoutResourcesTest: public KovTest::PlayFolderTest
{ };

} // namespace

// Layouts of the data files are built on the game's window, and a name comes
// once only.
TEST_F(LayoutResourcesTest, LayoutNamesComeOnce)
{
	{
		std::unique_ptr<KovTest::PlayKalvoro> app = start_app();
		EXPECT_NE(nullptr, app->get_resources().get<Kov::GLtk::UserInterface>("game"));
	}

	// A second "game" layout, found in this file.
	dir.write("data/99_more.data", "userinterface \"game\" { root { }; };\n");
	const std::string error = KovTest::error_of<Kov::Exception>([&] { start_app(); });
	EXPECT_NE(std::string::npos, error.find("99_more.data:1:")) << error;
	EXPECT_NE(std::string::npos, error.find("Duplicate key in collection (game)")) << error;

	// A bare Resources has no window.
	Resources without_window;
	EXPECT_EQ("data/99_more.data:1:\nNo window for user interfaces",
	          KovTest::error_of<Kov::Exception>([&] { without_window.load_file("data/99_more.data"); }));
}

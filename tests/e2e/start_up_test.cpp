// How the real program starts and fails to start: its command line, a
// broken settings file, and a machine without a sound device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_test.h"

using namespace std::chrono_literals;
using KovTest::patience;
using ::testing::HasSubstr;

namespace {

class StartUpTest: public KovTest::ProgramTest
{ };

} // namespace

TEST_F(StartUpTest, UnknownOptionExitsWithOneAndTheUsageText)
{
	start({ "--bogus" });
	ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
	EXPECT_EQ(1, program->exit_code());
	const std::string text = program->error_output();
	EXPECT_THAT(text, HasSubstr("UsageError: "));
	EXPECT_THAT(text, HasSubstr("bogus"));
	EXPECT_THAT(text, HasSubstr("usage"));
	EXPECT_EQ(0u, game_window);
}

TEST_F(StartUpTest, BrokenSettingsFileStopsStartUpNamingTheFile)
{
	copy_pack(false);
	write_user_file("conf", "resolution 800 600;\nfullscreen maybe;\n");
	start();
	ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
	EXPECT_EQ(124, program->exit_code());
	const std::string text = program->error_output();
	EXPECT_THAT(text, HasSubstr("Uncaught exception"));
	EXPECT_THAT(text, HasSubstr(user_dir()+"/conf:2")) << text;
	// The file is left as it was for the player to mend.
	EXPECT_EQ("resolution 800 600;\nfullscreen maybe;\n", read_user_file("conf"));
}

// Without a sound device the game runs silent: the menus come up, music on,
// and closing the window ends it normally.
TEST_F(StartUpTest, WithoutSoundDeviceRunsSilent)
{
	copy_pack(false);
	copy_music();
	write_settings("music_enabled true;\n");
	env["ALSOFT_DRIVERS"] = "no-such-driver";
	start();
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	pause(500ms);
	shot("silent_menus");
	close_window();
	ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
	EXPECT_EQ(0, program->exit_code()) << program->describe_end();
	EXPECT_EQ("", program->error_output());
}

// A level played through the real program: launched with the flip key,
// cleared or lost, with the score written for the next run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "program_test.h"

using namespace std::chrono_literals;
using KovTest::patience;
using ::testing::HasSubstr;

namespace {

class PlayTest: public KovTest::ProgramTest
{
protected:
	void SetUp() override
	{
		ProgramTest::SetUp();
		if(IsSkipped())
			return;
		copy_pack(false);
		// In "rise" a gravity of -0.5 pulls the ball up the table, just
		// hard enough to carry it from the paddle into the brick at a speed
		// that breaks it, and leaves the least pull into the floor.
		write("data/99_e2e.data",
		      "level \"rise\" { size 20 15; gravity -0.5; bonus_chance 0; brick \"normal\" { position 0 6; color \"red\"; }; };\n"
		      "level \"fall\" { size 20 15; bonus_chance 0; brick \"normal\" { position 0 11; color \"red\"; }; };\n");
	}

	// The award table's bottom row: "Total".
	static bool shows_award_total(const KovTest::Picture &p) { return shows_bright_text(p, 258, 240, 64, 18); }
};

} // namespace

// Launched, the ball rises into the one brick: "CLEAR!", the award table,
// and the program ends with the score saved under the level's name.
TEST_F(PlayTest, LaunchClearAwardsAndScoreSaved)
{
	write_settings();
	start({ "rise" });
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	pause(300ms);
	const double lit = shot("play_start").brightness(field_x, field_y, field_w, field_h);

	press(XK_z);
	KovTest::Picture cleared;
	ASSERT_TRUE(wait_for_picture([&](const KovTest::Picture &p) { return darkened(p, lit); }, patience, &cleared))
		<< program->describe_end();
	shot("play_cleared");
	ASSERT_TRUE(wait_for_picture([&](const KovTest::Picture &p) { return shows_award_total(p); }, patience))
		<< program->describe_end();
	pause(1500ms);
	shot("play_awards");

	ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
	EXPECT_EQ(0, program->exit_code()) << program->describe_end();
	// The brick's 10 points and the 1000 of "Immortal".
	EXPECT_THAT(read_user_file("score"), HasSubstr("board \"rise\"\n{\n\tentry 1010 0 \"Player\" "));
}

// With one life, a ball that rolls off the tilted paddle ends the game:
// "GAME OVER", then the score goes into the table and the program ends.
TEST_F(PlayTest, LastBallLostIsGameOver)
{
	write_settings("difficulty 3;\n");
	start({ "fall" });
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	pause(300ms);
	const double lit = shot("over_start").brightness(field_x, field_y, field_w, field_h);

	// Held, the flip key tilts the paddle until the ball rolls off.
	fake_key(XK_z, true);
	XSync(user, False);
	const bool over = wait_for_picture([&](const KovTest::Picture &p) { return darkened(p, lit); }, patience);
	fake_key(XK_z, false);
	XSync(user, False);
	ASSERT_TRUE(over) << program->describe_end();
	shot("over_splash");
	ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
	EXPECT_EQ(0, program->exit_code()) << program->describe_end();
	EXPECT_THAT(read_user_file("score"), HasSubstr("board \"fall\"\n{\n\tentry 0 0 \"Player\" "));
}


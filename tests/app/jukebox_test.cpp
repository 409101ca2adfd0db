/*
 * Tests the music player against a loopback sound output. Tracks are encoded into a music folder
 * before a Jukebox is made, and run alternates rendering 512 frames into played with one tick, as
 * a game loop would. outline and peak reduce the captured values to letters and levels, to check
 * which tracks played, in what order, how loud, and that stops and bad folders stay silent. A
 * Jukebox takes its file list when constructed, so files added afterwards are not seen.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "game/app/jukebox.h"
#include "tests/al/ogg_fixture.h"

#include "app_folder.h"

namespace {

const unsigned rate = 22050;
// A tenth of a second.
const unsigned window = rate/10;

class JukeboxTest: public KovTest::AppFolderTest
{
protected:
	std::unique_ptr<KovTest::LoopbackOutput> output;
	std::vector<float> played;

	void SetUp() override
	{
		AppFolderTest::SetUp();
		std::filesystem::create_directory("music");
		// Made after the music folder exists, and reset in TearDown before the base class tears
		// down.
		output.reset(new KovTest::LoopbackOutput(rate));
	}

	void TearDown() override
	{
		output.reset();
		AppFolderTest::TearDown();
	}

	void add_track(const std::string &name, float amplitude, float seconds = 0.5f)
	{
		// The length in frames is seconds*rate, 11025 for half a second; amplitude decides whether
		// outline reads the track as L (0.5) or Q (0.1).
		dir.write("music/"+name, KovTest::encode_ogg(2, rate, seconds*rate, 1, amplitude));
	}

	// Frames as the game would: render a little, then one tick.
	void run(Jukebox &jukebox, float seconds)
	{
		// For 2.6 seconds the bound is 2.6*22050/512, about 111.97, so 112 passes run.
		for(unsigned i=0; i<seconds*rate/512; ++i)
		{
			output->render(played, 512);
			jukebox.tick();
		}
	}

	// The peak of each tenth of a second, as a letter: L loud, Q quiet, S
	// silent; runs of one letter are written once.
	std::string outline() const
	{
		std::string result;
		// Each step covers 2*window values, one tenth of a second at two values per frame; a
		// trailing partial tenth is not looked at.
		for(std::size_t start=0; start+2*window<=played.size(); start+=2*window)
		{
			float peak = 0;
			for(std::size_t i=start; i<start+2*window; ++i)
				peak = std::max(peak, std::fabs(played[i]));
			// With amplitude 0.5 the peak is above 0.3 and reads L, 0.1 reads Q, and true silence
			// reads S.
			char c = (peak>0.3f ? 'L' : peak>0.02f ? 'Q' : 'S');
			if(result.empty() || result.back()!=c)
				result += c;
		}
		return result;
	}

	float peak(std::size_t from, std::size_t to) const
	{
		float p = 0;
		// Bounded by played's size, so a range past the end reads only what exists.
		for(std::size_t i=from; i<to && i<played.size(); ++i)
			p = std::max(p, std::fabs(played[i]));
		return p;
	}
};

std::set<std::string> as_set(const std::list<std::string> &names)
{
	return std::set<std::string>(names.begin(), names.end());
}

} // namespace

TEST_F(JukeboxTest, PlaysTheTracksInTurnRoundAndRound)
{
	add_track("loud.ogg", 0.5f);
	add_track("quiet.ogg", 0.1f);
	// Case-sensitive, and the name must end in ".ogg".
	add_track("other.OGG", 0.5f);
	add_track("old.ogg.bak", 0.5f);
	Jukebox jukebox;
	// Only the two lower-case .ogg names are listed.
	EXPECT_EQ((std::set<std::string>{ "loud.ogg", "quiet.ogg" }), as_set(jukebox.get_files()));
	// Added later: not picked up.
	add_track("late.ogg", 0.5f);

	jukebox.play();
	run(jukebox, 2.6f);
	std::string seen = outline();
	// Whole tracks one after the other without a silence between.
	EXPECT_TRUE(seen.rfind("LQLQL", 0)==0 || seen.rfind("QLQLQ", 0)==0) << seen;
	EXPECT_EQ(std::string::npos, seen.find('S')) << seen;
}

TEST_F(JukeboxTest, OneTrackAgainAndAgainAndStopRestartsIt)
{
	add_track("only.ogg", 0.5f, 0.3f);
	Jukebox jukebox;
	jukebox.play();
	run(jukebox, 1.2f);
	EXPECT_EQ("L", outline());
	// The first tenth of a second, kept to compare with what plays after a restart.
	std::vector<float> start(played.begin(), played.begin()+2*window);

	jukebox.stop();
	EXPECT_FALSE(jukebox.is_playing());
	played.clear();
	run(jukebox, 0.2f);
	EXPECT_EQ(0.0f, peak(0, played.size()));

	jukebox.play();
	played.clear();
	run(jukebox, 0.2f);
	ASSERT_GE(played.size(), start.size());
	// play after stop starts the track from its beginning, so the first samples match exactly.
	EXPECT_TRUE(std::equal(start.begin(), start.end(), played.begin()));
}

TEST_F(JukeboxTest, VolumeSetsTheGain)
{
	add_track("only.ogg", 0.5f, 2);
	Jukebox jukebox;
	jukebox.play();
	run(jukebox, 0.5f);
	float full = peak(0, played.size());
	EXPECT_NEAR(0.5f, full, 0.05f);

	std::size_t from = played.size();
	jukebox.set_volume(50);
	run(jukebox, 0.5f);
	// The queued second or so still plays at the new gain.
	EXPECT_NEAR(full/2, peak(from+rate/4, played.size()), 0.03f);

	from = played.size();
	jukebox.set_volume(0);
	run(jukebox, 0.3f);
	EXPECT_EQ(0.0f, peak(from+rate/8, played.size()));
	// Volume 0 silences the output but leaves the jukebox playing.
	EXPECT_TRUE(jukebox.is_playing());
}

TEST_F(JukeboxTest, UndecodableFilesAreSkipped)
{
	dir.write("music/bad.ogg", "this is not an ogg vorbis file");
	std::string damaged = KovTest::encode_ogg(2, rate, rate, 1, 0.5f);
	// Cut to 40 bytes: the file begins as a real Ogg stream and then breaks off.
	damaged.resize(40);
	dir.write("music/short.ogg", damaged);
	add_track("good.ogg", 0.5f);
	Jukebox jukebox;
	// All three names are listed before play; by the end of the run only the decodable one is
	// left.
	EXPECT_EQ(3u, jukebox.get_files().size());
	jukebox.play();
	EXPECT_TRUE(jukebox.is_playing());
	run(jukebox, 1.6f);
	EXPECT_EQ("L", outline());
	EXPECT_EQ(std::list<std::string>{ "good.ogg" }, jukebox.get_files());
}

TEST_F(JukeboxTest, EveryTrackBadOrNoneStaysSilent)
{
	dir.write("music/a.ogg", "");
	dir.write("music/b.ogg", "OggS");
	Jukebox jukebox;
	jukebox.play();
	// With every file undecodable, play finds nothing to play, and the list ends up empty.
	EXPECT_FALSE(jukebox.is_playing());
	EXPECT_TRUE(jukebox.get_files().empty());
	run(jukebox, 0.2f);
	jukebox.play();
	EXPECT_EQ(0.0f, peak(0, played.size()));

	std::filesystem::remove_all("music");
	// No music folder at all: play and tick must still not start anything.
	Jukebox none;
	none.play();
	none.tick();
	EXPECT_FALSE(none.is_playing());
}

TEST(SilentJukebox, DoesNothingWithoutSoundDevice)
{
	// With true, as the test name has it, the jukebox has no sound device, and each call must
	// leave it not playing.
	Jukebox jukebox(true);
	jukebox.set_volume(50);
	jukebox.play();
	jukebox.tick();
	jukebox.stop();
	EXPECT_FALSE(jukebox.is_playing());
}

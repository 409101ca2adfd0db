// The real program on level and type files that once aborted it, froze it
// or left a level that could not be cleared: a file refused at load ends the
// program with the located message; a level that loads keeps being played,
// frame after frame, in bounded memory, until the player closes the window.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <unistd.h>

#include "game/world/level.h"

#include "program_test.h"

using KovTest::patience;
using ::testing::HasSubstr;

namespace {

// Time the process has run, in seconds, from /proc: unlike the clock it does
// not run on while the machine is busy elsewhere.
double cpu_seconds(pid_t pid)
{
	std::ifstream in("/proc/"+std::to_string(pid)+"/stat");
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// The fields after the command's closing parenthesis: the state is the
	// third, user and system time the 14th and 15th.
	std::size_t end = text.rfind(')');
	if(end==std::string::npos)
		return 0;
	std::istringstream fields(text.substr(end+2));
	std::string skip;
	for(unsigned i=3; i<14; ++i)
		fields >> skip;
	unsigned long long user = 0, system = 0;
	fields >> user >> system;
	return double(user+system)/sysconf(_SC_CLK_TCK);
}

// The most memory the process has held, in megabytes.
double peak_megabytes(pid_t pid)
{
	std::ifstream in("/proc/"+std::to_string(pid)+"/status");
	std::string line;
	while(std::getline(in, line))
		if(line.compare(0, 6, "VmHWM:")==0)
			return std::stod(line.substr(6))/1024;
	return 0;
}

std::string pile(unsigned n)
{
	std::string text = "size 20 15;\n";
	for(unsigned i=0; i<n; ++i)
		text += "brick \"normal\" { position 0 8; };\n";
	return text;
}

// Every brick carries the pack's bonus of a power ball, which breaks the
// bricks it meets and picks up their bonuses.  Pulled up the table, no ball
// leaves by the open end.
std::string multiplying()
{
	std::string text = "size 6.3 15;\ngravity -0.5;\n";
	for(unsigned i = 0; i < 6 * 10 * 4; ++i)
		text += "brick \"cube\" { position " + std::to_string(-2.5 + i % 6) + " " +
		        std::to_string(4 + i / 6 % 10 * 1.05) + "; layer " + std::to_string(i / 60) + "; bonus \"power\"; };\n";
	return text;
}

struct Watched
{
	unsigned frames = 0;
	// Seconds of running without a new picture.
	double longest_gap = 0;
	double peak = 0;
	bool ended = false;

	std::string describe() const
	{
		return std::to_string(frames) + " frames, longest gap " + std::to_string(longest_gap) + " s, peak " +
		       std::to_string(peak) + " MB";
	}
};

// 16 x 16 x 16 cubes with their centres the given distance apart.
std::string block(float apart, float gravity)
{
	std::string text = "size 60 40;\ngravity "+std::to_string(gravity)+";\n";
	for(unsigned i=0; i<4096; ++i)
		text += "brick \"cube\" { position "+std::to_string(-8+(i%16)*apart)+" "+std::to_string(4+(i/16%16)*apart)+"; layer "+
			std::to_string((i/256)*apart)+"; };\n";
	return text;
}

const char long_types[] =
	"brick \"long\" { mesh \"cube.mesh\"; size 20 0.5 1; color_scheme \"rainbow\"; };\n"
	"brick \"longest\" { mesh \"cube.mesh\"; size 600 0.5 1; color_scheme \"rainbow\"; };\n";

// Tiles of 40 long bricks along and 40 across on one layer, each crossing
// the 40 of the other way.
std::string long_crossing(unsigned tiles)
{
	std::string text = "size 200 150;\n";
	for(unsigned t=0; t<tiles; ++t)
	{
		float cx = -66+(t%3)*22.0f, cy = 12+(t/3)*22.0f;
		for(unsigned i=0; i<40; ++i)
		{
			text += "brick \"long\" { position "+std::to_string(cx)+" "+std::to_string(cy-9.75f+i*0.5f)+"; };\n";
			text += "brick \"long\" { position "+std::to_string(cx-9.75f+i*0.5f)+" "+std::to_string(cy)+"; angle 90; };\n";
		}
	}
	return text;
}

// 1024 bricks 600 long along and 1024 across on them: a million pairs that
// touch.
std::string longest_crossing()
{
	std::string text = "size 1000 1000;\n";
	for(unsigned i=0; i<1024; ++i)
		text += "brick \"longest\" { position 0 "+std::to_string(50+i*0.5f)+"; };\n";
	for(unsigned i=0; i<1024; ++i)
		text += "brick \"longest\" { position "+std::to_string(-255.75f+i*0.5f)+" 350; layer 1; angle 90; };\n";
	return text;
}

class HostileLevelTest: public KovTest::ProgramTest
{
protected:
	void SetUp() override
	{
		ProgramTest::SetUp();
		if(IsSkipped())
			return;
		copy_pack(false);
		write_settings("difficulty 3;\n");
		// Under the address sanitizer what a level makes and deletes would
		// sit in its quarantine, 256 MB by default; the program itself holds
		// about 150 to 320.
		env["ASAN_OPTIONS"] += ":quarantine_size_mb=32";
	}

	void restart_folder()
	{
		program.reset();
		for(const char *f: { "data/99_hostile.data", "data/hostile.level" })
			std::remove((dir/f).c_str());
	}

	// Watches the window until enough frames have been drawn, two seconds
	// of running pass without one, or the program ends by itself; the peak
	// memory must stay below the limit, in megabytes.
	Watched watch(unsigned enough, double limit = 512)
	{
		Watched w;
		const pid_t pid = program->get_pid();
		KovTest::Picture last = grab();
		double last_frame = cpu_seconds(pid);
		bool went_on = wait_until(
		    [&]
		    {
			    w.peak = std::max(w.peak, peak_megabytes(pid));
			    KovTest::Picture p = grab();
			    double now = cpu_seconds(pid);
			    if(!program->running())
				    return w.ended = true;
			    w.longest_gap = std::max(w.longest_gap, now - last_frame);
			    if(!p.rgb.empty() && p.rgb != last.rgb)
			    {
				    ++w.frames;
				    last_frame = now;
				    last = std::move(p);
			    }
			    return w.frames >= enough || w.longest_gap > 2;
		    },
		    patience);
		EXPECT_TRUE(went_on) << w.frames << " frames; " << program->describe_end();
		EXPECT_LE(w.longest_gap, 2.0) << "seconds of running without a frame";
		EXPECT_LT(w.peak, limit);
		return w;
	}
};

} // namespace

TEST_F(HostileLevelTest, RefusedFilesEndTheProgramWithTheirLocation)
{
	struct Case
	{
		const char *what;
		// One of the pack's data files, or a level file named on the command
		// line.
		std::string data;
		std::string level;
		std::string message;
	} cases[] = {
		{ "colourless debris", "brick \"dust\" { };\nbrick \"x\" { color \"c\" { }; explode \"dust\" { }; };\n", "",
			"99_hostile.data:2:\nInvalid value" },
		{ "negative duration", "bonus \"x\" { duration -1; unlimited_balls; };\n", "", "99_hostile.data:1:\nInvalid value" },
		{ "nine on one spot", "", pile(9), "hostile.level:10:\nToo many overlapping bricks" },
		{ "4096 on one spot", "", pile(4096), "hostile.level:10:\nToo many overlapping bricks" },
		{ "a title of four megabytes", "", "title \""+std::string(4<<20, 'e')+"\";\n"+pile(1),
			"hostile.level:1:\nTitle too long" },
		{ "block at half spacing", "", block(0.5f, 1), "hostile.level:1388:\nToo many overlapping pairs of bricks" },
		{ "long types crossing in nine tiles", long_types, long_crossing(9),
			"hostile.level:720:\nToo many overlapping pairs of bricks" },
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.what);
		restart_folder();
		if(!c.data.empty())
			write("data/99_hostile.data", c.data);
		if(!c.level.empty())
			write("data/hostile.level", c.level);
		start({ "hostile.level" });
		ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
		EXPECT_EQ(124, program->exit_code()) << program->describe_end();
		EXPECT_THAT(program->error_output(), HasSubstr(c.message));
	}
}

// Each level keeps a brick in place, so that it is not cleared: the program
// plays on until the window is closed.
TEST_F(HostileLevelTest, LoadedLevelsPlayOnUntilClosed)
{
	const std::string in_place = "brick \"normal\" { position 0 8; };\n";
	const struct
	{
		const char *what;
		std::string data;
		std::string level;
	} cases[] = {
		{ "flung out to abort", "", "brick \"normal\" { position 0 1000; };\nbrick \"normal\" { position 1000 8; };\n"+in_place },
		{ "thrown up for good", "",
			"brick \"normal\" { position 0 40; };\nbrick \"normal\" { position 0 90; };\nbrick \"normal\" { position 0 100; };\n"
			"brick \"normal\" { position 30 8; };\nbrick \"normal\" { position 0 8; layer -5; };\n"+in_place },
		{ "gravity up", "", "gravity -1000;\n"+in_place },
		{ "as many on one spot as allowed", "", pile(8) },
		{ "touching block, gravity 1000", "", block(1, 1000) },
		{ "long types crossing in six tiles", long_types, long_crossing(6) },
		{ "very long types crossing on two layers", long_types, longest_crossing() },
		{ "a title as long as allowed", "", "title \""+std::string(Level::max_title_length, 'e')+"\";\n"+in_place },
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.what);
		restart_folder();
		if(!c.data.empty())
			write("data/99_hostile.data", c.data);
		write("data/hostile.level", c.level);
		// Debug figures change the picture in every frame.
		start({ "-g", "hostile.level" });
		ASSERT_NE(0u, wait_for_window()) << program->describe_end();

		Watched w = watch(20);
		EXPECT_FALSE(w.ended) << program->describe_end();
		RecordProperty(std::string("case_") + std::to_string(&c - cases), w.describe());
		shot("hostile_"+std::to_string(&c-cases));

		close_window();
		ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
		EXPECT_EQ(0, program->exit_code()) << program->describe_end();
	}
}

// A modded pack whose first ball picks up bonuses, in a level where every
// brick carries a ball that does the same: launched, the balls multiply up
// to the World's cap, and the game plays on until the window is closed (a
// brick of the mod takes more hits than the balls can give it).
TEST_F(HostileLevelTest, BallsMultiplyToTheCapAndPlayOn)
{
	std::string types = dir.read("data/40_types.data");
	types.insert(types.find("radius 0.3;"), "collect_bonuses true;\n\t");
	write("data/40_types.data", types);
	write("data/99_hostile.data", "brick \"anvil\" { mesh \"cube.mesh\"; durability 1000000000; bonus_chance 0; "
	                              "color \"grey\" { color 0.5 0.5 0.5; }; };\n");
	write("data/hostile.level", multiplying() + "brick \"anvil\" { position 0 14.5; };\n");
	start({"-g", "hostile.level"});
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	press(XK_z);

	// The balls reach the cap within about 150 frames of the optimized
	// build; a slower build takes more steps in each frame.
	Watched w = watch(200);
	EXPECT_FALSE(w.ended) << program->describe_end();
	RecordProperty("balls", w.describe());
	shot("hostile_balls");

	close_window();
	ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
	EXPECT_EQ(0, program->exit_code()) << program->describe_end();
}

// The pack's explosive type modded to burst into a thousand pieces, half
// as large as its debris, that never time out, in a level of them: the
// ball, pulled up the table, breaks them one by one, with every visual
// effect on.  The pieces stay within the
// World's bound on debris; the program keeps drawing frames in bounded
// memory until the window is closed.  Minutes under the sanitizers: its own
// test, labelled "slow".
TEST_F(HostileLevelTest, DISABLED_ThousandPieceBurstsPlayOnWithEveryEffect)
{
	std::string types = dir.read("data/40_types.data");
	const std::string pack_burst = "explode \"debris\" { count 8; speed 6.0; timeout 3.0; };";
	ASSERT_NE(types.find(pack_burst), std::string::npos);
	types.replace(types.find(pack_burst), pack_burst.size(),
	              "explode \"debris\" { count 1000; speed 6.0; timeout 100000; };");
	const std::string debris_size = "size 0.4 0.4 0.4;";
	ASSERT_NE(types.find(debris_size), std::string::npos);
	types.replace(types.find(debris_size), debris_size.size(), "size 0.2 0.2 0.2;");
	write("data/40_types.data", types);
	write("data/99_hostile.data", "brick \"anvil\" { mesh \"cube.mesh\"; durability 1000000000; bonus_chance 0; "
	                              "color \"grey\" { color 0.5 0.5 0.5; }; };\n");
	std::string level = "size 20 15;\ngravity -2;\nbonus_chance 0;\n";
	for(unsigned i = 0; i < 7 * 6; ++i)
		level += "brick \"explosive\" { position " + std::to_string(-7.5 + i % 7 * 2.5) + " " +
		         std::to_string(5 + i / 7 * 1.5) + "; };\n";
	write("data/hostile.level", level + "brick \"anvil\" { position 0 14.5; };\n");
	write_settings("difficulty 3;\nglow true;\nreflection true;\nshadows true;\nuse_shaders true;\n");
	start({"-g", "hostile.level"});
	ASSERT_NE(0u, wait_for_window()) << program->describe_end();
	press(XK_z);

	Watched w = watch(400, 700);
	EXPECT_FALSE(w.ended) << program->describe_end();
	RecordProperty("bursts", w.describe());
	shot("hostile_bursts");

	close_window();
	ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
	EXPECT_EQ(0, program->exit_code()) << program->describe_end();
}

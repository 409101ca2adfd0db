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

#include <unistd.h>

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
	}

	void restart_folder()
	{
		program.reset();
		for(const char *f: { "data/99_hostile.data", "data/hostile.level" })
			std::remove((dir/f).c_str());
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

		KovTest::Picture last = grab();
		double last_frame = cpu_seconds(program->get_pid());
		double longest_gap = 0;
		unsigned frames = 0;
		bool went_on = wait_until(
			[&] {
				KovTest::Picture p = grab();
				double now = cpu_seconds(program->get_pid());
				longest_gap = std::max(longest_gap, now-last_frame);
				if(!p.rgb.empty() && p.rgb!=last.rgb)
				{
					++frames;
					last_frame = now;
					last = std::move(p);
				}
				return frames>=20 || longest_gap>2;
			},
			patience);
		EXPECT_TRUE(went_on) << frames << " frames; " << program->describe_end();
		EXPECT_LE(longest_gap, 2.0) << "seconds of running without a frame";
		const double peak = peak_megabytes(program->get_pid());
		EXPECT_LT(peak, 512.0);
		RecordProperty(std::string("case_")+std::to_string(&c-cases),
		               std::to_string(frames)+" frames, longest gap "+std::to_string(longest_gap)+" s, peak "+std::to_string(peak)+" MB");
		shot("hostile_"+std::to_string(&c-cases));

		close_window();
		ASSERT_TRUE(wait_for_exit(patience)) << program->describe_end();
		EXPECT_EQ(0, program->exit_code()) << program->describe_end();
	}
}

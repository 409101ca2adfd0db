// A newcomer's first level, played through the real program by keys only,
// the way the README's "Playing" section tells it: hold one flip key until
// the ball has rolled to the paddle's low end, press the other to swing that
// end, catch the ball when it comes back.  The player reads the ball and the
// paddle off the window's picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "game/stand_in/scripted_player.h"

#include "program_test.h"
#include "table_view.h"

using namespace std::chrono_literals;
using KovTest::patience;

namespace {

// The lives label, top right, in window pixels.
const unsigned lives_x = 620, lives_y = 12, lives_w = 170, lives_h = 40;

struct Outcome
{
	unsigned bricks = 0;
	unsigned lives_lost = 0;
};

// The bricks of a level of the pack's level file, and the field's size.
std::vector<KovTest::BrickSpot> pack_bricks(const std::string &file, const std::string &level, double &width,
                                            double &height)
{
	std::ifstream in(file);
	std::string line;
	bool inside = false;
	bool cube = false;
	std::vector<KovTest::BrickSpot> out;
	while(std::getline(in, line))
	{
		if(line=="level \""+level+"\"")
			inside = true;
		else if(inside && line=="};")
			break;
		if(!inside)
			continue;
		std::istringstream words(line);
		std::string word;
		words>>word;
		if(word=="size")
			words>>width>>height;
		else if(word=="brick")
			cube = (line.find("cube")!=std::string::npos);
		else if(word=="position")
		{
			KovTest::BrickSpot spot{ 0, 0, cube ? 1.0 : 2.0, 1.0 };
			words>>spot.x>>spot.y;
			out.push_back(spot);
		}
	}
	return out;
}

class FirstLevelTest: public KovTest::ProgramTest
{
protected:
	void SetUp() override
	{
		ProgramTest::SetUp();
		if(IsSkipped())
			return;
		copy_pack(true);
	}

	// How many pixels of the lives label differ clearly.
	static unsigned lives_difference(const KovTest::Picture &a, const KovTest::Picture &b)
	{
		unsigned n = 0;
		for(unsigned y=lives_y; y<lives_y+lives_h; ++y)
			for(unsigned x=lives_x; x<lives_x+lives_w; ++x)
			{
				int d = 0;
				for(unsigned c=0; c<3; ++c)
					d = std::max(d, std::abs(int(a.at(x, y)[c])-int(b.at(x, y)[c])));
				n += (d>80);
			}
		return n;
	}

	// Bricks whose top no longer shows the colour it had at the start.
	static unsigned count_broken(const std::vector<double> &start, const std::vector<double> &now)
	{
		unsigned n = 0;
		for(std::size_t i=0; i+2<start.size(); i+=3)
		{
			double d = 0;
			for(unsigned c=0; c<3; ++c)
				d = std::max(d, std::abs(start[i+c]-now[i+c]));
			n += (d>40);
		}
		return n;
	}

	void set_key(unsigned long keysym, bool was, bool now)
	{
		if(was!=now)
			fake_key(keysym, now);
	}

	void apply(const StandIn::PlayerKeys &from, const StandIn::PlayerKeys &to)
	{
		set_key(XK_Left, from.move<0, to.move<0);
		set_key(XK_Right, from.move>0, to.move>0);
		set_key(XK_x, from.flip_left, to.flip_left);
		set_key(XK_z, from.flip_right, to.flip_right);
		XSync(user, False);
	}

	// Plays "01 First Light" until three bricks are broken or three lives
	// lost; with shots, pictures of the first launch are saved.
	Outcome play(unsigned seed, bool shots)
	{
		Outcome out;
		double width = 0, height = 0;
		const std::vector<KovTest::BrickSpot> bricks =
			pack_bricks(dir/"data/60_levels.data", "first_light", width, height);
		EXPECT_FALSE(bricks.empty());
		if(bricks.empty())
			return out;

		// The shortest physics step: its frames carry at most 25 ms of game
		// time, so that when the machine is slow to draw, the game slows
		// down with the player's looks at its pictures.
		write_settings("difficulty 1;\nphysics_quality 4;\n");
		start({ "first_light" });
		EXPECT_NE(0u, wait_for_window()) << program->describe_end();
		if(!game_window)
			return out;

		KovTest::TableView table(width, height, bricks);
		StandIn::ScriptedPlayer player(seed, width);
		KovTest::Picture lives_shown = grab();
		const std::vector<double> colours = table.brick_colours(lives_shown);
		if(shots)
			shot("first_launch_1_held");

		StandIn::PlayerKeys keys;
		unsigned shot_step = 2;
		unsigned looks = 0;
		bool rolled = false;
		bool swung = false;
		const Clock::time_point end = Clock::now()+4*patience;
		while(out.bricks<3 && out.lives_lost<3 && program->running() && Clock::now()<end)
		{
			KovTest::Picture pic = grab();
			if(pic.rgb.empty())
				break;
			StandIn::PlayerView view = table.read(pic);
			StandIn::PlayerKeys next = player.look(view);
			apply(keys, next);

			if(shots && shot_step<=4)
			{
				// The launch: the ball rolling on the tilted paddle, the
				// swing, the ball on its way up the table.
				bool tilted = (next.flip_left || next.flip_right);
				if(shot_step==2 && tilted && ++looks==4)
				{
					shot("first_launch_2_rolling");
					rolled = true;
					++shot_step;
				}
				else if(shot_step==3 && rolled && keys.flip_left!=next.flip_left && keys.flip_right!=next.flip_right)
					swung = true;
				else if(shot_step==3 && swung)
				{
					shot("first_launch_3_swing");
					++shot_step;
				}
				else if(shot_step==4 && view.ball_seen && view.ball_y>6)
				{
					shot("first_launch_4_up_the_table");
					++shot_step;
				}
			}
			keys = next;

			const std::vector<double> now = table.brick_colours(pic);
			if(now.size()==colours.size())
				out.bricks = count_broken(colours, now);
			if(lives_difference(pic, lives_shown)>20)
			{
				++out.lives_lost;
				lives_shown = pic;
			}
		}
		apply(keys, StandIn::PlayerKeys());
		if(shots)
			shot("first_launch_5_end");
		EXPECT_TRUE(program->running()) << program->describe_end();
		return out;
	}

	void play_seeds(unsigned first, unsigned last)
	{
		for(unsigned seed=first; seed<=last; ++seed)
		{
			SCOPED_TRACE("seed "+std::to_string(seed));
			Outcome o = play(seed, seed==first);
			std::printf("first level, player seed %u: %u bricks broken, %u lives lost\n", seed, o.bricks, o.lives_lost);
			EXPECT_GE(o.bricks, 3u) << "lives lost: " << o.lives_lost;
			EXPECT_LT(o.lives_lost, 3u) << "bricks broken: " << o.bricks;
			program.reset();
		}
	}
};

} // namespace

// One newcomer, who takes pictures of the first launch.
TEST_F(FirstLevelTest, NewcomerBreaksThreeBricksBeforeLosingThreeLives)
{
	play_seeds(1, 1);
}

// Five of them, one after the other: CTest runs it as the "slow" test
// FirstLevelTest.FiveNewcomersInTurn.
TEST_F(FirstLevelTest, DISABLED_FiveNewcomersBreakThreeBricksBeforeLosingThreeLives)
{
	play_seeds(1, 5);
}

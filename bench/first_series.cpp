// The scripted newcomer of the end-to-end play test (game/stand_in/
// scripted_player.h) on every level of the pack's first series, in Worlds
// stepped without drawing: 5 seeds a level at difficulty 1, each run until
// three lives are lost or five minutes of game time pass, the level starting
// again whenever it is cleared.  Prints bricks broken and lives lost per
// level and run, the times the level was cleared, and bricks broken per life
// lost.  Needs an X server (the pack's models load into an
// OpenGL context).
//
//   bench_first_series [data folder] [seeds]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "bench/game_window.h"
#include "game/stand_in/scripted_player.h"
#include "game/stand_in/stand_in_host.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/level.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/random.h"
#include "game/world/resources.h"
#include "game/world/series.h"
#include "game/world/world.h"
#include "kov/core/exception.h"

namespace {

using Host = StandIn::PackHost;

struct Outcome
{
	unsigned bricks = 0;
	unsigned lives_lost = 0;
	unsigned rounds_cleared = 0;
};

// The game's default physics step, and the player looking at every third
// one: about what a person, or the picture-reading test, keeps up with.
const Kov::Time::TimeDelta step = Kov::Time::msec*10;
const unsigned steps_per_look = 3;
// A run: three lives, or five minutes of game time; a cleared level is
// played again from the start, so that an easy level is not cut short.
const unsigned lives = 3;
const double time_limit = 300;

void press(Kov::Input::BinaryControl &control, bool was, bool now)
{
	if(now && !was)
		control.signal_press.emit();
	else if(was && !now)
		control.signal_release.emit();
}

// One round of the level, from a new World, until it is cleared, the lives
// are gone or the time is up.
void play_round(Host &host, const Level &level, StandIn::ScriptedPlayer &player, Outcome &out, unsigned &steps)
{
	std::unique_ptr<World> world(level.create_world(host));
	Paddle *paddle = new Paddle(*world, *host.resources.get<PaddleType>("normal paddle"));
	world->attach_ball(new Ball(*world, *host.resources.get<BallType>("normal ball")));

	// The level's own bricks, by creation number: debris and what else
	// scores are not bricks broken.
	std::set<std::uint64_t> bricks;
	for(const Object *obj: world->get_objects())
		if(const Brick *brick = dynamic_cast<const Brick *>(obj))
			if(!brick->get_type().get_indestructible())
				bricks.insert(obj->get_creation());

	bool cleared = false;
	world->signal_ball_lost.connect([&out] {
		++out.lives_lost;
		return out.lives_lost<lives;
	});
	world->signal_level_cleared.connect([&cleared] { cleared = true; });

	StandIn::PlayerKeys keys;
	for(; out.lives_lost<lives && !cleared && steps*0.01<time_limit; ++steps)
	{
		if(steps%steps_per_look==0)
		{
			StandIn::PlayerView view;
			// The player follows the ball nearest to the paddle's end of the
			// table, as a person would.
			for(const Ball *b: world->get_balls())
			{
				Vector3 p = b->get_position();
				if(!view.ball_seen || p.y<view.ball_y)
				{
					view.ball_seen = true;
					view.ball_x = p.x;
					view.ball_y = p.y;
				}
			}
			view.paddle_x = paddle->get_position().x;
			StandIn::PlayerKeys next = player.look(view);
			if(next.move!=keys.move)
				host.move_right.signal_motion.emit(next.move);
			press(host.flip_left, keys.flip_left, next.flip_left);
			press(host.flip_right, keys.flip_right, next.flip_right);
			keys = next;
		}
		world->tick(step);
	}
	// Keys still held are let go before the next World, whose paddle
	// listens to the same controls.
	host.move_right.signal_motion.emit(0);
	press(host.flip_left, keys.flip_left, false);
	press(host.flip_right, keys.flip_right, false);

	unsigned left = 0;
	for(const Object *obj: world->get_objects())
		left += bricks.count(obj->get_creation());
	out.bricks += bricks.size()-left;
	out.rounds_cleared += cleared;
}

Outcome play(Host &host, const Level &level, unsigned seed)
{
	Random::seed(seed);
	StandIn::ScriptedPlayer player(seed, level.get_width());
	Outcome out;
	unsigned steps = 0;
	while(out.lives_lost<lives && steps*0.01<time_limit)
		play_round(host, level, player, out, steps);
	return out;
}

} // namespace

int main(int argc, char **argv)
{
	std::string folder = (argc>1 ? argv[1] : KOV_DATA_DIR);
	unsigned seeds = (argc>2 ? std::atoi(argv[2]) : 5);
	std::filesystem::current_path(folder);

	try
	{
		GameWindow game_window;

		Host host;
		host.settings.shadows = false;
		host.settings.glow = false;
		host.settings.reflection = false;
		host.settings.sfx_enabled = false;
		host.settings.difficulty = 1;
		host.resources.set_silent(true);
		host.resources.set_window(game_window.window);
		host.resources.load_file("kalvoro.data");
		host.resources.load_directory("data");

		const Series &series = *host.resources.get<Series>("first steps");
		std::printf("series \"first steps\", difficulty 1, %u seeds a level; a run ends at %u lives lost or %.0f s "
		            "of game time, a cleared level starting again\n",
		            seeds, lives, time_limit);
		std::printf("%-20s %7s  %-36s %7s %6s %8s %12s\n", "level", "gravity", "bricks/lives lost per seed", "bricks",
		            "lives", "cleared", "bricks/life");
		for(const Level *level: series.get_levels())
		{
			unsigned bricks = 0, lost = 0, cleared = 0;
			std::string runs;
			for(unsigned seed=1; seed<=seeds; ++seed)
			{
				Outcome o = play(host, *level, seed);
				bricks += o.bricks;
				lost += o.lives_lost;
				cleared += o.rounds_cleared;
				char run[32];
				std::snprintf(run, sizeof(run), "%u/%u ", o.bricks, o.lives_lost);
				runs += run;
			}
			char ratio[32];
			if(lost)
				std::snprintf(ratio, sizeof(ratio), "%.2f", double(bricks)/lost);
			else
				std::snprintf(ratio, sizeof(ratio), "no loss");
			std::printf("%-20s %7.1f  %-36s %7u %6u %8u %12s\n", level->get_title().c_str(), level->get_gravity(),
			            runs.c_str(), bricks, lost, cleared, ratio);
		}
	}
	catch(const std::exception &e)
	{
		std::fprintf(stderr, "%s\n", e.what());
		return 1;
	}
	return 0;
}

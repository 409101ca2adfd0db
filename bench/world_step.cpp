// Steps a generated level of 200 bricks with 3 balls in play for 10 seconds
// of game time at each physics step length the settings offer, and prints
// the median time of one step.  Headless: no window, no sound.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "game/stand_in/stand_in_host.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/brick_type.h"
#include "game/world/level.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/random.h"
#include "game/world/world.h"

namespace {

const char types[] =
	"ball \"normal ball\" { };\n"
	"paddle \"normal paddle\" { };\n"
	"brick \"chip\" { size 0.3 0.3 0.3; color \"grey\" { }; };\n"
	"brick \"plain\" { size 0.9 0.45 0.5; durability 2;\n"
	"  color \"red\" { color 0.9 0.2 0.1; variation 0.1 0.1 0.1; };\n"
	"  color \"blue\" { color 0.1 0.3 0.9; };\n"
	"  explode \"chip\" { count 6; timeout 1.5; };\n"
	"};\n"
	"brick \"stone\" { size 0.9 0.45 0.5; indestructible true; color \"grey\" { }; };\n"
	"bonus \"points\" { score 100; };\n"
	"bonus \"slow\" { duration 5; gravity 0.5; };\n";

Level make_level(StandIn::HeadlessCollection &res)
{
	Level level;
	const BrickType &plain = *res.get<BrickType>("plain");
	const BrickType &stone = *res.get<BrickType>("stone");
	for(unsigned row=0; row<10; ++row)
		for(unsigned col=0; col<20; ++col)
		{
			bool hard = (row==9 && col%4==0);
			Level::BrickDef def(hard ? stone : plain);
			def.color = (hard ? "" : row%2 ? "red" : "blue");
			def.x = -9.5f+col;
			def.y = 5.0f+row*0.5f;
			level.add_brick(def);
		}
	return level;
}

void serve(World &world, const BallType &type, double x)
{
	Ball *ball = new Ball(world, type);
	ball->set_position(Vector3(x, 2, 0.3));
	ball->set_linear_velocity(Vector3(4, 10, 0));
}

double run(StandIn::HeadlessHost &host, const Level &level, unsigned step_ms, bool verbose)
{
	Random::seed(1234);
	std::unique_ptr<World> world(level.create_world(host));
	world->set_unlimited_balls(true);
	new Paddle(*world, *host.resources.get<PaddleType>("normal paddle"));
	const BallType &ball_type = *host.resources.get<BallType>("normal ball");
	unsigned scores = 0;
	world->signal_score.connect([&scores](unsigned){ ++scores; });

	const Kov::Time::TimeDelta dt = Kov::Time::msec*step_ms;
	unsigned steps = 10000/step_ms;
	std::vector<double> times;
	times.reserve(steps);
	for(unsigned i=0; i<steps; ++i)
	{
		// Three balls in play at all times: lost ones come back at once.
		unsigned moving = 0;
		for(const Ball *b: world->get_balls())
			moving += (b->get_position().y>1);
		for(; moving<3; ++moving)
			serve(*world, ball_type, -3.0+moving*3.0);

		auto start = std::chrono::steady_clock::now();
		world->tick(dt);
		auto end = std::chrono::steady_clock::now();
		times.push_back(std::chrono::duration<double, std::milli>(end-start).count());
	}

	std::vector<double> sorted = times;
	std::sort(sorted.begin(), sorted.end());
	double median = sorted[sorted.size()/2];
	if(verbose)
		std::printf("step %2u ms: median %.4f ms, 90%% %.4f ms, max %.4f ms over %u steps; %u bricks broken, %u objects left\n",
			step_ms, median, sorted[sorted.size()*9/10], sorted.back(), steps, scores, world->get_object_count());
	return median;
}

} // namespace

int main()
{
	StandIn::HeadlessHost host;
	host.resources.register_level_keywords();
	host.resources.load(types);
	Level level = make_level(host.resources);

	// One untimed round to warm the caches and the allocator.
	run(host, level, 20, false);
	for(unsigned ms: { 20u, 14u, 10u, 7u, 5u })
		run(host, level, ms, true);
	return 0;
}

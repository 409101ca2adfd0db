#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/world.h"
#include "tests/world/world_fixture.h"

using WorldTest::step;

namespace {

class BallTest: public testing::Test
{
protected:
	WorldTest::WorldFixture host;

	void SetUp() override
	{
		host.resources.register_ball_and_paddle();
		host.resources.load("ball \"normal ball\" { radius 0.3; };\npaddle \"normal paddle\" { };\n");
	}

	const BallType &normal_ball() { return *host.resources.get<BallType>("normal ball"); }
	const PaddleType &normal_paddle() { return *host.resources.get<PaddleType>("normal paddle"); }

	Ball *only_ball(World &world)
	{
		return world.get_balls().size()==1 ? *world.get_balls().begin() : nullptr;
	}
};

TEST_F(BallTest, BouncesOffAWallAndFallsOut)
{
	World world(host, 20, 15);
	Ball *ball = new Ball(world, normal_ball());
	ball->set_position(Vector3(8, 5, 0.3));
	ball->set_linear_velocity(Vector3(15, 0, 0));
	unsigned lost = 0;
	world.signal_ball_lost.connect([&] { ++lost; return false; });

	bool bounced = false;
	double last_y = 0;
	for(unsigned i=0; i<1000 && !world.get_balls().empty(); ++i)
	{
		last_y = ball->get_position().y;
		step(world, 1);
		if(!world.get_balls().empty() && ball->get_linear_velocity().x<-10)
			bounced = true;
	}
	EXPECT_TRUE(bounced);
	ASSERT_TRUE(world.get_balls().empty());
	// Deleted after the step that found it past the end of the field.
	EXPECT_LT(last_y, -10.0);
	EXPECT_EQ(lost, 1u);
}

TEST_F(BallTest, LostLastBallRules)
{
	struct Case
	{
		const char *name;
		bool connect;
		bool answer;
		bool unlimited;
		unsigned signals;
		bool new_ball;
	};
	const Case cases[] = {
		{ "no slot", false, false, false, 0, false },
		{ "slot answers true", true, true, false, 1, true },
		{ "slot answers false", true, false, false, 1, false },
		{ "unlimited balls", true, false, true, 0, true },
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.name);
		World world(host, 20, 15);
		Paddle *paddle = new Paddle(world, normal_paddle());
		unsigned signals = 0;
		if(c.connect)
			world.signal_ball_lost.connect([&] { ++signals; return c.answer; });
		world.set_unlimited_balls(c.unlimited);
		Ball *ball = new Ball(world, normal_ball());
		ball->set_position(Vector3(0, -12, 0.3));
		step(world, 1);
		EXPECT_EQ(signals, c.signals);
		Ball *fresh = only_ball(world);
		EXPECT_EQ(fresh!=nullptr, c.new_ball);
		if(fresh)
		{
			// Held in front of the paddle.
			EXPECT_EQ(paddle->get_ball(), fresh);
			EXPECT_NEAR(fresh->get_position().y, paddle->get_position().y+0.25+0.3, 1e-6);
			EXPECT_EQ(fresh->get_state(), Ball::INACTIVE);
		}
	}
}

TEST_F(BallTest, ActivityFollowsTheSpeed)
{
	World world(host, 20, 15);
	world.set_gravity_factor(0);
	Ball *ball = new Ball(world, normal_ball());
	ball->set_position(Vector3(0, 7, 0.3));
	std::vector<bool> signals;
	ball->signal_state_changed.connect([&](bool inactive) { signals.push_back(inactive); });

	const struct
	{
		double speed;
		int state;
	} speeds[] = {
		{ 0.5, Ball::INACTIVE },  // exactly 0.5 does not count as moving
		{ 0.51, Ball::ACTIVE },
		{ 0.4, Ball::ACTIVE },    // between the thresholds it stays in play
		{ 0.35, Ball::ACTIVE },
		{ 0.34, Ball::SLOWING },
		{ 0.5, Ball::SLOWING },
		{ 0.6, Ball::ACTIVE },    // back without a signal
		{ 0.1, Ball::SLOWING },
	};
	for(const auto &s: speeds)
	{
		ball->set_position(Vector3(0, 7, 0.3));
		ball->set_linear_velocity(Vector3(s.speed, 0, 0));
		step(world, 1);
		EXPECT_EQ(ball->get_state(), s.state) << s.speed;
	}
	EXPECT_EQ(signals, std::vector<bool>{ false });
	EXPECT_EQ(world.get_active_balls(), 1);

	// Five seconds slow after the drop: 250 more steps of 20 ms.  The last
	// one puts the ball out of play, and the same step, after the object
	// ticks, serves the new-ball request it set.
	for(unsigned i=1; i<250; ++i)
	{
		ball->set_position(Vector3(0, 7, 0.3));
		ball->set_linear_velocity(Vector3(0.2, 0, 0));
		step(world, 1);
		ASSERT_EQ(ball->get_state(), Ball::SLOWING) << i;
	}
	EXPECT_EQ(signals, std::vector<bool>{ false });
	ball->set_linear_velocity(Vector3(0.2, 0, 0));
	bool request_seen = false;
	ball->signal_state_changed.connect([&](bool) { request_seen = world.get_new_ball_request(); });
	// The new ball may well take the old one's address; the old one's
	// deletion shows as its signal letting go of this slot's token.
	auto token = std::make_shared<int>();
	const std::weak_ptr<int> old_ball = token;
	ball->signal_state_changed.connect([token](bool) { });
	token.reset();
	step(world, 1);
	EXPECT_EQ(signals, (std::vector<bool>{ false, true }));
	EXPECT_TRUE(request_seen);
	EXPECT_FALSE(world.get_new_ball_request());
	EXPECT_EQ(world.get_active_balls(), 0);
	EXPECT_TRUE(old_ball.expired());
	ASSERT_EQ(world.get_balls().size(), 1u);
	EXPECT_EQ(only_ball(world)->get_state(), Ball::INACTIVE);
}

TEST_F(BallTest, MagnetPullsTowardThePaddle)
{
	const struct
	{
		double vx;
		double ball_x;
		double sign;
	} cases[] = {
		{ 0, 5, 1 },     // at rest: +m whatever side the paddle is on
		{ 0, -5, 1 },
		{ 2, -5, 1 },    // far from the paddle: keep pulling
		{ 2, -0.3, -1 }, // near: brake in time
		{ 2, 5, -1 },    // moving away: brake
		{ -2, 5, -1 },   // coming from the right: pull left
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.vx << " at " << c.ball_x);
		World world(host, 20, 15);
		world.set_gravity_factor(0);
		new Paddle(world, normal_paddle());
		world.set_ball_magnet(5);
		Ball *ball = new Ball(world, normal_ball());
		ball->set_position(Vector3(c.ball_x, 7, 5));
		ball->set_linear_velocity(Vector3(c.vx, 0, 0));
		step(world, 1);
		double dv = ball->get_linear_velocity().x-c.vx;
		EXPECT_NEAR(dv, c.sign*5/ball->get_mass()*0.02, 1e-6);
	}
}

} // namespace

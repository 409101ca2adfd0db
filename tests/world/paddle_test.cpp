/*
 * Checks how a paddle turns signals from the host's controls into ODE joint settings and motion.
 * It slides on a motor-driven slider whose stops follow the world width, flips on a hinge toward a
 * target angle, carries and launches an attached ball, and builds its collision shapes from its
 * type. Each test makes its own World, adds a Paddle with new and emits press, release or motion
 * signals. It then reads joint parameters directly or steps the world and looks at where things
 * end up.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/world.h"
#include "tests/world/world_fixture.h"

using WorldTest::step;

namespace {

class PaddleTest: public testing::Test
{
protected:
	WorldTest::WorldFixture host;

	void SetUp() override
	{
		host.resources.register_ball_and_paddle();
		host.resources.load("ball \"normal ball\" { };\n"
		                    "paddle \"normal paddle\" { };\n"
		                    "paddle \"round\" { size 4 0.5 1; round_ends true; };\n");
	}

	const PaddleType &paddle_type(const char *name) { return *host.resources.get<PaddleType>(name); }

	// Reads back the speed the paddle asked of its linear motor, ODE's dParamVel, before any
	// physics step.
	double motor_velocity(const Paddle &p) { return dJointGetLMotorParam(p.get_slide_motor(), dParamVel); }
};

TEST_F(PaddleTest, ControlsDriveTheSlideMotor)
{
	World world(host, 20, 15);
	Paddle *paddle = new Paddle(world, paddle_type("normal paddle"));
	EXPECT_EQ(dJointGetLMotorParam(paddle->get_slide_motor(), dParamFMax), 700);

	// Turbo with no move key held asks for nothing.
	host.turbo.signal_press.emit();
	EXPECT_EQ(motor_velocity(*paddle), 0);
	host.turbo.signal_release.emit();

	// Full right motion asks for 24; turbo scales that to 40.8, which is 1.7 times as much, and
	// releasing turbo or reversing gives ±24.
	host.move_right.signal_motion.emit(1);
	EXPECT_DOUBLE_EQ(motor_velocity(*paddle), 24);
	host.turbo.signal_press.emit();
	EXPECT_NEAR(motor_velocity(*paddle), 40.8, 1e-9);
	host.turbo.signal_release.emit();
	EXPECT_DOUBLE_EQ(motor_velocity(*paddle), 24);
	host.move_right.signal_motion.emit(-1);
	EXPECT_DOUBLE_EQ(motor_velocity(*paddle), -24);

	// Held, the key slides the paddle until the stop at the right wall; the
	// stop is a soft one.
	host.move_right.signal_motion.emit(1);
	// After 100 steps the paddle rests near x = 8, the high stop of a world 20 wide.
	step(world, 100);
	EXPECT_NEAR(paddle->get_position().x, 8, 0.1);
}

TEST_F(PaddleTest, FlipTargets)
{
	World world(host, 20, 15);
	Paddle *paddle = new Paddle(world, paddle_type("normal paddle"));
	// Each flip key sets a target of ±0.3 and the last one pressed wins. Releasing right then
	// gives 0, even though left was pressed later and is still down.
	host.flip_right.signal_press.emit();
	EXPECT_EQ(paddle->get_flip_target(), 0.3);
	host.flip_left.signal_press.emit();
	EXPECT_EQ(paddle->get_flip_target(), -0.3);
	host.flip_right.signal_release.emit();
	EXPECT_EQ(paddle->get_flip_target(), 0);

	// The paddle swings toward the target: clockwise seen from above.
	host.flip_left.signal_press.emit();
	// Twenty-five steps bring the hinge within 0.02 of -0.3, and the turned paddle's normal gains
	// an x part above 0.2.
	step(world, 25);
	EXPECT_NEAR(dJointGetHingeAngle(paddle->get_hinge()), -0.3, 0.02);
	EXPECT_GT(paddle->get_normal().x, 0.2);
}

TEST_F(PaddleTest, HeldBallIsLaunchedByAFlip)
{
	World world(host, 20, 15);
	Paddle *paddle = new Paddle(world, paddle_type("normal paddle"));
	Ball *ball = new Ball(world, *host.resources.get<BallType>("normal ball"));
	// Attached, the ball rides along with the paddle: after ten steps to the right it must be
	// within half a unit of the paddle's x and still inactive.
	world.attach_ball(ball);
	host.move_right.signal_motion.emit(1);
	step(world, 10);
	host.move_right.signal_motion.emit(0);
	// It follows the slide and stays at rest in front of the paddle.
	Vector3 p = paddle->get_position();
	EXPECT_NEAR(ball->get_position().x, p.x, 0.5);
	EXPECT_GT(p.x, 1);
	EXPECT_EQ(ball->get_state(), Ball::INACTIVE);

	// A flip gives up the ball at once, and within 50 steps it is active and counted as the
	// world's only active ball.
	host.flip_right.signal_press.emit();
	EXPECT_EQ(paddle->get_ball(), nullptr);
	step(world, 50);
	EXPECT_EQ(ball->get_state(), Ball::ACTIVE);
	EXPECT_EQ(world.get_active_balls(), 1);
}

TEST_F(PaddleTest, SliderStopsFollowTheLevelWidth)
{
	const struct
	{
		float width;
		double stop;
	} cases[] = { { 20, 8 }, { 4, 0 }, { 3, 0 } };
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.width);
		World world(host, c.width, 15);
		Paddle *paddle = new Paddle(world, paddle_type("normal paddle"));
		EXPECT_EQ(dJointGetSliderParam(paddle->get_slider(), dParamLoStop), -c.stop);
		EXPECT_EQ(dJointGetSliderParam(paddle->get_slider(), dParamHiStop), c.stop);
		host.move_right.signal_motion.emit(1);
		step(world, 100);
		EXPECT_NEAR(paddle->get_position().x, c.stop, 0.1);
		host.move_right.signal_motion.emit(0);
	}
}

TEST_F(PaddleTest, RoundEndsAreCapsules)
{
	World world(host, 20, 15);
	Paddle *square = new Paddle(world, paddle_type("normal paddle"));
	// A square-ended paddle is a single box with its full length of 4.
	ASSERT_EQ(square->get_geoms().size(), 1u);
	dVector3 lengths;
	dGeomBoxGetLengths(square->get_geoms()[0], lengths);
	EXPECT_EQ(lengths[0], 4);

	World other(host, 20, 15);
	Paddle *round = new Paddle(other, paddle_type("round"));
	ASSERT_EQ(round->get_geoms().size(), 3u);
	// Round ends shorten the box by the capsule diameter 0.5, to 3.5, and add two capsules of
	// radius 0.25 and length 1, centred at ±1.75, the box's half-length.
	dGeomBoxGetLengths(round->get_geoms()[0], lengths);
	EXPECT_EQ(lengths[0], 3.5);
	for(unsigned i=1; i<3; ++i)
	{
		EXPECT_EQ(dGeomGetClass(round->get_geoms()[i]), dCapsuleClass);
		const dReal *offset = dGeomGetOffsetPosition(round->get_geoms()[i]);
		EXPECT_EQ(std::abs(offset[0]), 1.75);
		dReal radius, length;
		dGeomCapsuleGetParams(round->get_geoms()[i], &radius, &length);
		EXPECT_EQ(radius, 0.25);
		EXPECT_EQ(length, 1);
	}
}

} // namespace

/*
 * Builds a World holding one object of each kind the colliders tell apart, then asks the World's
 * colliders in order which one first takes each pair of kinds. The helper taker walks the
 * colliders and returns the 1-based place of the first that claims the pair. Each expected place
 * in the case table is checked with the pair given both ways round. So a collider must claim its
 * pair whichever side each object arrives on.
 */
#include <gtest/gtest.h>

#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/bonus.h"
#include "game/world/bonus_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/collider.h"
#include "game/world/link.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/wall.h"
#include "game/world/world.h"
#include "tests/world/world_fixture.h"

namespace
{

// The place from 1 of the World's first collider that takes the pair, 0 when
// none does.
int taker(const World &world, Object *o1, Object *o2)
{
	const auto &colliders = world.get_colliders();
	for(std::size_t i = 0; i < colliders.size(); ++i)
	{
		// Each collider is handed its own zeroed contact.
		dContact contact = {};
		// Any result other than NOT_MINE counts as taking the pair.
		if(colliders[i]->collide(o1, o2, contact) != Collider::NOT_MINE)
			return int(i + 1);
	}
	return 0;
}

TEST(ColliderTest, FirstInOrderTakesEachPairOfKinds)
{
	WorldTest::WorldFixture host;
	host.resources.register_ball_and_paddle();
	host.resources.register_keyword<BrickType, BrickType, true>("brick");
	host.resources.register_keyword<BonusType, BonusType, true>("bonus");
	host.resources.load("ball \"normal ball\" { };\n"
	                    "paddle \"normal paddle\" { };\n"
	                    "bonus \"points\" { score 100; };\n"
	                    "brick \"plain\" { color \"red\" { color 1 0 0; }; };\n");
	World world(host, 20, 15);
	const BallType &ball_type = *host.resources.get<BallType>("normal ball");
	Ball *ball = new Ball(world, ball_type);
	Ball *other_ball = new Ball(world, ball_type);
	// The floor is a Wall the World made itself: the last one found is kept, and the test stops if
	// there is none.
	Wall *floor = nullptr;
	for(Object *obj : world.get_objects())
		if(Wall *w = dynamic_cast<Wall *>(obj))
			floor = w;
	ASSERT_TRUE(floor);

	// These values index both names and objects, so the three lists must stay in the same order.
	enum Kind
	{
		BALL,
		BRICK,
		BONUS,
		PADDLE,
		WALL,
		PLAIN,
		MISSING
	};
	const char *names[] = {"ball", "brick", "bonus", "paddle", "wall", "plain", "missing"};
	// PLAIN is a Link between the two balls. MISSING is a null pointer, which every collider must
	// pass over (0 in every case).
	Object *objects[] = {ball,
	                     new Brick(world, *host.resources.get<BrickType>("plain")),
	                     new Bonus(world, *host.resources.get<BonusType>("points")),
	                     new Paddle(world, *host.resources.get<PaddleType>("normal paddle")),
	                     floor,
	                     new Link(world, *ball, *other_ball, 3),
	                     nullptr};

	/* By the colliders' order: 1 ball-brick, 2 ball-bonus, 3 ball-ball,
	4 paddle-bonus, 5 paddle-object, 6 brick-brick, 7 brick-bonus,
	8 wall-object.  Each pair goes both ways round. */
	struct Case
	{
		Kind a, b;
		int collider;
	};
	// Order decides overlaps: PADDLE with WALL gives 5, not 8, because paddle-object comes before
	// wall-object.
	const Case cases[] = {
	    {BALL, BALL, 3},    {BALL, BRICK, 1},     {BALL, BONUS, 2},      {BALL, PADDLE, 5},   {BALL, WALL, 8},
	    {BALL, PLAIN, 0},   {BALL, MISSING, 0},   {BRICK, BRICK, 6},     {BRICK, BONUS, 7},   {BRICK, PADDLE, 5},
	    {BRICK, WALL, 8},   {BRICK, PLAIN, 0},    {BRICK, MISSING, 0},   {BONUS, BONUS, 0},   {BONUS, PADDLE, 4},
	    {BONUS, WALL, 8},   {BONUS, PLAIN, 0},    {BONUS, MISSING, 0},   {PADDLE, PADDLE, 5}, {PADDLE, WALL, 5},
	    {PADDLE, PLAIN, 5}, {PADDLE, MISSING, 0}, {WALL, WALL, 8},       {WALL, PLAIN, 8},    {WALL, MISSING, 0},
	    {PLAIN, PLAIN, 0},  {PLAIN, MISSING, 0},  {MISSING, MISSING, 0},
	};
	for(const Case &c : cases)
	{
		EXPECT_EQ(taker(world, objects[c.a], objects[c.b]), c.collider) << names[c.a] << " with " << names[c.b];
		EXPECT_EQ(taker(world, objects[c.b], objects[c.a]), c.collider) << names[c.b] << " with " << names[c.a];
	}
}

} // namespace

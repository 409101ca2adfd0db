// The collision categories of the World's geoms and the categories each
// kind meets.  The physics tests a pair only where the categories of either
// geom share a bit with the other's collide bits, so these decide which
// things can touch at all.
#ifndef GAME_WORLD_COLLISION_CATEGORY_H_
#define GAME_WORLD_COLLISION_CATEGORY_H_

namespace CollisionCategory
{

constexpr unsigned long floor = 0x01;
constexpr unsigned long wall = 0x02;
constexpr unsigned long paddle = 0x04;
constexpr unsigned long ball = 0x08;
constexpr unsigned long brick = 0x10;
constexpr unsigned long bonus = 0x20;
// The plane that keeps bricks out of the paddle's zone is in no category.
constexpr unsigned long barrier = 0;

// What each kind meets.  Walls and the floor meet nothing of their own
// accord: the moving things name them.
constexpr unsigned long wall_meets = 0;
constexpr unsigned long paddle_meets = ball | bonus;
constexpr unsigned long ball_meets = floor | wall | paddle | ball | brick | bonus;
constexpr unsigned long brick_meets = floor | wall | brick;
constexpr unsigned long bonus_meets = floor | wall | paddle | brick | bonus;
constexpr unsigned long barrier_meets = brick;

} // namespace CollisionCategory

#endif

// What a player reads off the game's picture of a level: where the ball and
// the paddle are on the floor, and which of the level's bricks still stand.
// The picture is the play view of a field of the given size in an 800 x 600
// window, through the game's own camera.
#ifndef KOV_TESTS_E2E_TABLE_VIEW_H_
#define KOV_TESTS_E2E_TABLE_VIEW_H_

#include <vector>

#include "game/world/camera.h"

#include "program_test.h"
#include "game/stand_in/scripted_player.h"

namespace KovTest {

// A brick of the level, its centre and size on the floor.
struct BrickSpot
{
	double x, y, w, d;
};

class TableView
{
private:
	Camera camera;
	// The pixels that show the middle of each brick's top.
	std::vector<std::vector<unsigned>> brick_pixels;

public:
	// The picture is 800 x 600.
	TableView(double width, double height, const std::vector<BrickSpot> &);

	// The ball nearest the paddle's end of the table and the paddle.
	StandIn::PlayerView read(const Picture &) const;
	// The mean colour of the middle of each brick's top, three channels a
	// brick.
	std::vector<double> brick_colours(const Picture &) const;

private:
	// The point at height z over the floor that the pixel shows.
	Vector3 floor_point(double px, double py, double z) const;
};

} // namespace KovTest

#endif

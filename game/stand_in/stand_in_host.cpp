#include "game/stand_in/stand_in_host.h"

#include <vector>

#include "game/world/ball_type.h"
#include "game/world/bonus_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/color_scheme.h"
#include "game/world/level.h"
#include "game/world/paddle_type.h"
#include "game/world/world.h"
#include "kov/datafile/parser.h"
#include "kov/io/memory.h"

namespace StandIn {

StandInHost::StandInHost()
{
	// Pairing makes move_right carry the net steering, which is why the paddle controls hand over
	// only that one.
	move_right.pair_with(&move_left);
}

void break_all_bricks(World &world)
{
	// Bricks that are already dead are skipped. Every whole brick is gathered before any is hit.
	std::vector<Brick *> whole;
	for(Object *obj : world.get_objects())
		if(Brick *b = dynamic_cast<Brick *>(obj))
			if(!b->is_dead())
				whole.push_back(b);
	for(Brick *b : whole)
		b->hit(1000, 5);
}

PaddleControls StandInHost::get_paddle_controls()
{
	// Only move_right is passed, because it already carries move_left's input through the pairing.
	return PaddleControls{ move_right, flip_left, flip_right, turbo };
}

void HeadlessCollection::register_ball_and_paddle()
{
	// Registered with the collection, which the ball and paddle type loaders receive.
	register_keyword<BallType, BallType, true>("ball");
	register_keyword<PaddleType, PaddleType, true>("paddle");
}

void HeadlessCollection::register_level_keywords()
{
	register_ball_and_paddle();
	register_keyword<BrickType, BrickType, true>("brick");
	register_keyword<ColorScheme>("color_scheme");
	register_keyword<BonusType, BonusType, true>("bonus");
	register_keyword<Level, Level, true>("level");
}

void HeadlessCollection::load(const std::string &text)
{
	Kov::IO::Memory mem(text.data(), text.size());
	Kov::DataFile::Parser parser(mem, "test.data");
	Loader loader(*this);
	// Statements whose keyword was not registered are not known to this loader.
	loader.load(parser);
}

HeadlessHost::HeadlessHost()
{
	// Shadows, glow, reflection and sound effects are switched off, so that a World can run
	// without a window or sound device.
	settings.shadows = false;
	settings.glow = false;
	settings.reflection = false;
	settings.sfx_enabled = false;
}

} // namespace StandIn

/*
 * Carries out each bonus action's start and end against the World. Instant actions return false
 * from start and need no end. Lasting ones set a World value in start and put back its neutral
 * value in end: 0 for quake and magnet, 1 for friction and gravity, null for the fill bonus and
 * false for unlimited balls.
 */
#include "game/world/bonus_actions.h"

#include "game/world/ball.h"
#include "game/world/floating_text.h"
#include "game/world/world.h"
#include "game/world/world_host.h"
#include "kov/gltk/resources.h"
#include "kov/gltk/style.h"

bool ScoreAction::start(World &world, DynamicObject &) const
{
	world.signal_score.emit(points);
	return false;
}

bool ExtraLifeAction::start(World &world, DynamicObject &) const
{
	world.signal_extra_life.emit();
	return false;
}

bool NewBallAction::start(World &world, DynamicObject &item) const
{
	// Bonuses that each add a ball, broken by the balls they add, would
	// multiply them without end.
	if(world.get_balls().size() >= World::max_balls)
		return false;
	// The World owns the ball from its construction on.
	Ball *ball = new Ball(world, type);
	ball->set_position(item.get_position());
	ball->set_linear_velocity(item.get_linear_velocity());
	// The new ball starts INACTIVE, so it signals that it came into play once its speed passes
	// 0.5.
	return false;
}

bool TextAction::start(World &world, DynamicObject &item) const
{
	// Looked up at every start, and never made: a game without the style
	// reports it here.
	const Kov::GLtk::Resources &ui = world.get_host().get_ui_resources();
	const Kov::GLtk::Style &style = *ui.get<Kov::GLtk::Style>("float");
	// The text is drawn in opaque white.
	FloatingText *ft = new FloatingText(world, style.get_font(), text, Color{ 1.0f, 1.0f, 1.0f, 1.0f });
	ft->set_position(item.get_position());
	return false;
}

bool QuakeAction::start(World &world, DynamicObject &) const
{
	// The value is set, not added, so the strength most recently started is the one in force.
	world.set_quake(strength);
	return true;
}

void QuakeAction::end(World &world) const
{
	world.set_quake(0);
}

bool BallMagnetAction::start(World &world, DynamicObject &) const
{
	world.set_ball_magnet(strength);
	return true;
}

void BallMagnetAction::end(World &world) const
{
	world.set_ball_magnet(0);
}

bool FillBonusAction::start(World &world, DynamicObject &) const
{
	world.set_fill_bonus(&type);
	return true;
}

void FillBonusAction::end(World &world) const
{
	world.set_fill_bonus(nullptr);
}

bool FrictionAction::start(World &world, DynamicObject &) const
{
	world.set_friction(factor);
	return true;
}

void FrictionAction::end(World &world) const
{
	world.set_friction(1.0f);
}

bool GravityAction::start(World &world, DynamicObject &) const
{
	world.set_gravity_factor(factor);
	return true;
}

void GravityAction::end(World &world) const
{
	world.set_gravity_factor(1.0f);
}

bool UnlimitedBallsAction::start(World &world, DynamicObject &) const
{
	world.set_unlimited_balls(true);
	return true;
}

void UnlimitedBallsAction::end(World &world) const
{
	world.set_unlimited_balls(false);
}

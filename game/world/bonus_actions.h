// The effects a collected bonus has on the World.  An action holds only its
// parameter; every effect lives in the World as a setting, a signal or a new
// object, so one action serves every collection of its bonus type.
#ifndef GAME_WORLD_BONUS_ACTIONS_H_
#define GAME_WORLD_BONUS_ACTIONS_H_

#include <string>

class BallType;
class DynamicObject;
class BonusType;
class World;

class BonusAction
{
public:
	virtual ~BonusAction() { }

	// Given the collected item; true when the effect lasts until end is
	// called.
	virtual bool start(World &, DynamicObject &) const = 0;
	virtual void end(World &) const { }
};

class ScoreAction: public BonusAction
{
private:
	unsigned points;

public:
	explicit ScoreAction(unsigned p): points(p) { }
	bool start(World &, DynamicObject &) const override;
	unsigned get_points() const { return points; }
};

class ExtraLifeAction: public BonusAction
{
public:
	bool start(World &, DynamicObject &) const override;
};

// A ball that goes on from where the bonus item was, as fast as it fell.
class NewBallAction: public BonusAction
{
private:
	const BallType &type;

public:
	explicit NewBallAction(const BallType &t): type(t) { }
	bool start(World &, DynamicObject &) const override;
	const BallType &get_type() const { return type; }
};

// A text rising from the bonus item, in the font of the toolkit style "float".
class TextAction: public BonusAction
{
private:
	std::string text;

public:
	explicit TextAction(const std::string &t): text(t) { }
	bool start(World &, DynamicObject &) const override;
	const std::string &get_text() const { return text; }
};

class QuakeAction: public BonusAction
{
private:
	float strength;

public:
	explicit QuakeAction(float s): strength(s) { }
	bool start(World &, DynamicObject &) const override;
	void end(World &) const override;
	float get_strength() const { return strength; }
};

class BallMagnetAction: public BonusAction
{
private:
	float strength;

public:
	explicit BallMagnetAction(float s): strength(s) { }
	bool start(World &, DynamicObject &) const override;
	void end(World &) const override;
	float get_strength() const { return strength; }
};

// Every broken brick without a bonus of its own releases this type.
class FillBonusAction: public BonusAction
{
private:
	const BonusType &type;

public:
	explicit FillBonusAction(const BonusType &t): type(t) { }
	bool start(World &, DynamicObject &) const override;
	void end(World &) const override;
	const BonusType &get_type() const { return type; }
};

class FrictionAction: public BonusAction
{
private:
	float factor;

public:
	explicit FrictionAction(float f): factor(f) { }
	bool start(World &, DynamicObject &) const override;
	void end(World &) const override;
	float get_factor() const { return factor; }
};

class GravityAction: public BonusAction
{
private:
	float factor;

public:
	explicit GravityAction(float f): factor(f) { }
	bool start(World &, DynamicObject &) const override;
	void end(World &) const override;
	float get_factor() const { return factor; }
};

// Losing the last ball serves a new one instead of costing a life.
class UnlimitedBallsAction: public BonusAction
{
public:
	bool start(World &, DynamicObject &) const override;
	void end(World &) const override;
};

#endif

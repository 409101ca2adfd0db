/*
 * Tests bonus types and the timed effects they put in a World. It covers how the bonus keywords
 * parse into an ordered action list, and the limits they enforce. It covers how add_bonus_effect
 * extends or replaces effects, how lasting actions set World settings and restore their defaults,
 * instant actions, ending every effect when the last ball goes, floating text, and ActiveBonus's
 * dial and slide. CountingAction counts starts and ends, so a test sees exactly how often an
 * effect is ended. A World step is 20 ms, so 50 steps make one second.
 */
#include <gtest/gtest.h>

#include "game/world/active_bonus.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/bonus_actions.h"
#include "game/world/bonus_type.h"
#include "game/world/floating_text.h"
#include "game/world/world.h"
#include "kov/datafile/parser.h"
#include "kov/gl/texture_2d.h"
#include "kov/gltk/resources.h"
#include "kov/io/memory.h"
#include "tests/support/gl_test_context.h"
#include "tests/world/world_fixture.h"

using Kov::Time::msec;
using Kov::Time::sec;
using WorldTest::step;

namespace {

// Counts what the World does with it.
class CountingAction: public BonusAction
{
public:
	// Mutable because start and end are const overrides.
	mutable int starts = 0;
	mutable int ends = 0;

	bool start(World &, DynamicObject &) const override
	{
		++starts;
		return true;
	}
	void end(World &) const override { ++ends; }
};

// A separate class, so add_bonus_effect treats it as another kind of action.
class OtherCountingAction: public CountingAction
{ };

class BonusEffectTest: public testing::Test
{
protected:
	WorldTest::WorldFixture host;

	void SetUp() override
	{
		host.resources.register_keyword<BallType, BallType, true>("ball");
		host.resources.register_keyword<BonusType, BonusType, true>("bonus");
		// "ten" lasts 10 s and "four" 4 s. "heavy" is the ball type that new_ball refers to.
		host.resources.load(
			"ball \"normal ball\" { };\n"
			"ball \"heavy\" { power 3; };\n"
			"bonus \"ten\" { duration 10; };\n"
			"bonus \"four\" { duration 4; };\n");
	}

	const BonusType &type(const std::string &name) { return *host.resources.get<BonusType>(name); }

	// Stands for a falling bonus item, where a broken brick would leave it.
	DynamicObject &drop(World &world)
	{
		// The item sits at (1, 6, 0.5) moving at (0.5, -2, 0). The instant-action test checks that
		// a new ball takes exactly these values.
		DynamicObject *item = new WorldTest::Block(world, 0.5, Vector3(1, 6, 0.5));
		item->set_linear_velocity(Vector3(0.5, -2, 0));
		return *item;
	}
};

} // namespace

TEST_F(BonusEffectTest, KeywordsBuildTheActionsInOrder)
{
	host.resources.load(
		"bonus \"all\" {\n"
		"  score 50; extra_life; new_ball \"heavy\"; text \"Hello\"; quake 1.5; ball_magnet 2;\n"
		"  fill_bonus \"ten\"; friction 0.5; gravity 0.25; unlimited_balls; score 7;\n"
		"  probability 0.4; duration 0.0000015;\n"
		"};\n"
		"bonus \"short\" { duration 0.0000005; };\n");
	const BonusType &all = type("all");
	EXPECT_EQ(all.get_probability(), 0.4f);
	// Durations count whole microseconds with fractions dropped: 1.5 µs gives 1 and 0.5 µs gives
	// 0.
	EXPECT_EQ(all.get_duration().raw(), 1);
	EXPECT_EQ(type("short").get_duration().raw(), 0);
	EXPECT_EQ(all.get_collect_sound(), nullptr);

	const BonusType::ActionList &a = all.get_actions();
	// Eleven actions in file order. probability and duration add none, and each of the two score
	// keywords adds its own action.
	ASSERT_EQ(a.size(), 11u);
	EXPECT_EQ(dynamic_cast<const ScoreAction &>(*a[0]).get_points(), 50u);
	EXPECT_NE(dynamic_cast<const ExtraLifeAction *>(a[1].get()), nullptr);
	EXPECT_EQ(&dynamic_cast<const NewBallAction &>(*a[2]).get_type(), host.resources.get<BallType>("heavy"));
	EXPECT_EQ(dynamic_cast<const TextAction &>(*a[3]).get_text(), "Hello");
	EXPECT_EQ(dynamic_cast<const QuakeAction &>(*a[4]).get_strength(), 1.5f);
	EXPECT_EQ(dynamic_cast<const BallMagnetAction &>(*a[5]).get_strength(), 2.0f);
	EXPECT_EQ(&dynamic_cast<const FillBonusAction &>(*a[6]).get_type(), &type("ten"));
	EXPECT_EQ(dynamic_cast<const FrictionAction &>(*a[7]).get_factor(), 0.5f);
	EXPECT_EQ(dynamic_cast<const GravityAction &>(*a[8]).get_factor(), 0.25f);
	EXPECT_NE(dynamic_cast<const UnlimitedBallsAction *>(a[9].get()), nullptr);
	EXPECT_EQ(dynamic_cast<const ScoreAction &>(*a[10]).get_points(), 7u);

	const KovTest::LoadErrorCases errors = {
		{ "fill_bonus \"later\";", "test.data:1:\nItem not found in collection (later)" },
		{ "new_ball \"square\";", "test.data:1:\nItem not found in collection (square)" },
		{ "collect_sound \"ping.ogg\";", "test.data:1:\nItem not found in collection (ping.ogg)" },
		{ "score -5;", "test.data:1:\nInvalid value" },
		{ "extra_life 1;", "test.data:1:\ntest.data:1: Wrong number of arguments" },
		{ "duration \"long\";", "test.data:1:\nType mismatch" },
		// An effect over before it starts would never be ended.
		{ "duration -1; unlimited_balls;", "test.data:1:\nInvalid value" },
		{ "duration -0.000001;", "test.data:1:\nInvalid value" },
		// Past what the physics steps, or what an effect can be extended by.
		{ "duration 1000001;", "test.data:1:\nInvalid value" },
		{ "friction -0.001;", "test.data:1:\nInvalid value" },
		{ "friction 1001;", "test.data:1:\nInvalid value" },
		{ "quake 101;", "test.data:1:\nInvalid value" },
		{ "quake -101;", "test.data:1:\nInvalid value" },
		{ "ball_magnet 10.5;", "test.data:1:\nInvalid value" },
		{ "ball_magnet -10.5;", "test.data:1:\nInvalid value" },
	};
	// Each snippet must fail to load with exactly the given message.
	KovTest::expect_load_errors<BonusType>(errors, host.resources);
}

TEST_F(BonusEffectTest, SameActionExtendsSameClassReplaces)
{
	World world(host, 20, 15);
	CountingAction counting, second;
	OtherCountingAction other;
	const World::BonusEffectList &effects = world.get_bonus_effects();

	// Same action object with the same type: after 200 steps (4 s) of the 10 s effect, 6 s are
	// left. Adding it again adds the full 10, giving 16.
	world.add_bonus_effect(type("ten"), counting);
	step(world, 200);
	world.add_bonus_effect(type("ten"), counting);
	ASSERT_EQ(effects.size(), 1u);
	EXPECT_EQ(effects.front()->get_time_left(), 16*sec);

	// Another object of another class stays beside it; one of the same class
	// takes its place without ending it.
	world.add_bonus_effect(type("four"), other);
	// second is a CountingAction, the same class as counting. It replaces counting without ending
	// it, and the replacement goes to the back, behind other.
	world.add_bonus_effect(type("four"), second);
	ASSERT_EQ(effects.size(), 2u);
	EXPECT_EQ(&effects.front()->get_action(), &other);
	EXPECT_EQ(&effects.back()->get_action(), &second);
	EXPECT_EQ(counting.ends, 0);

	// Four seconds are 200 steps: the end comes in the 200th, once.
	step(world, 199);
	EXPECT_EQ(second.ends+other.ends, 0);
	step(world, 1);
	EXPECT_EQ(second.ends, 1);
	EXPECT_EQ(other.ends, 1);
	EXPECT_TRUE(effects.empty());
	// Further steps must not end the expired effects again. counting was replaced, so it never
	// ends.
	step(world, 10);
	EXPECT_EQ(second.ends, 1);
	EXPECT_EQ(counting.ends, 0);
}

TEST_F(BonusEffectTest, ActionsStartAndEndTheirWorldSettings)
{
	host.resources.load(
		"bonus \"settings\" {\n"
		"  duration 1; quake 2; ball_magnet 3; fill_bonus \"ten\"; friction 2; gravity 0; unlimited_balls;\n"
		"};\n");
	World world(host, 20, 15);
	// Non-default values are set first, so the later checks show the ends restore defaults, not
	// these.
	world.set_gravity_factor(0.5f);
	world.set_fill_bonus(&type("four"));
	type("settings").apply(world, drop(world));
	EXPECT_EQ(world.get_quake(), 2.0f);
	EXPECT_EQ(world.get_ball_magnet(), 3.0f);
	EXPECT_EQ(world.get_fill_bonus(), &type("ten"));
	EXPECT_EQ(world.get_friction_factor(), 2.0f);
	EXPECT_EQ(world.get_gravity_factor(), 0.0f);
	EXPECT_TRUE(world.get_unlimited_balls());
	// One effect for each of the six lasting actions.
	EXPECT_EQ(world.get_bonus_effects().size(), 6u);

	// One second, the settings bonus's duration.
	step(world, 50);
	EXPECT_EQ(world.get_quake(), 0.0f);
	EXPECT_EQ(world.get_ball_magnet(), 0.0f);
	// The ends restore the defaults, not what was there before.
	EXPECT_EQ(world.get_fill_bonus(), nullptr);
	EXPECT_EQ(world.get_friction_factor(), 1.0f);
	EXPECT_EQ(world.get_gravity_factor(), 1.0f);
	EXPECT_FALSE(world.get_unlimited_balls());
	EXPECT_TRUE(world.get_bonus_effects().empty());
}

TEST_F(BonusEffectTest, InstantActions)
{
	host.resources.load(
		"bonus \"points\" { duration 10; score 50; extra_life; };\n"
		"bonus \"twin\" { new_ball \"heavy\"; };\n"
		"bonus \"forever\" { quake 1; };\n");
	World world(host, 20, 15);
	std::vector<unsigned> scores;
	int lives = 0;
	world.signal_score.connect([&](unsigned p){ scores.push_back(p); });
	world.signal_extra_life.connect([&]{ ++lives; });

	type("points").apply(world, drop(world));
	EXPECT_EQ(scores, std::vector<unsigned>{ 50 });
	EXPECT_EQ(lives, 1);
	// "points" has a duration, but only instant actions, so it leaves no effect.
	EXPECT_TRUE(world.get_bonus_effects().empty());

	type("twin").apply(world, drop(world));
	ASSERT_EQ(world.get_balls().size(), 1u);
	const Ball &ball = **world.get_balls().begin();
	EXPECT_EQ(&ball.get_type(), host.resources.get<BallType>("heavy"));
	Vector3 p = ball.get_position(), v = ball.get_linear_velocity();
	EXPECT_EQ(p.x, 1);
	EXPECT_EQ(p.y, 6);
	EXPECT_EQ(p.z, 0.5);
	EXPECT_EQ(v.x, 0.5);
	EXPECT_EQ(v.y, -2);

	// Without a duration a lasting action stays for the World's life.
	type("forever").apply(world, drop(world));
	EXPECT_TRUE(world.get_bonus_effects().empty());
	// 100 steps are two seconds, yet the quake is still set.
	step(world, 100);
	EXPECT_EQ(world.get_quake(), 1.0f);
}

TEST_F(BonusEffectTest, LosingTheLastBallEndsEveryEffectOnce)
{
	host.resources.load("bonus \"blink\" { duration 0.02; };\n");
	World world(host, 20, 15);
	CountingAction lasting;
	OtherCountingAction blinking;
	bool lost = false;
	world.signal_ball_lost.connect([&]{ lost = true; return false; });

	Ball *ball = new Ball(world, *host.resources.get<BallType>("normal ball"));
	world.add_bonus_effect(type("ten"), lasting);
	world.add_bonus_effect(type("blink"), blinking);
	// The 0.02 s blink lasts exactly one step.
	step(world, 1);
	// The short effect ended in that step and is gone.
	EXPECT_EQ(blinking.ends, 1);
	ASSERT_EQ(world.get_bonus_effects().size(), 1u);

	// Its time runs out in the step that loses the last ball: ended once.
	world.add_bonus_effect(type("blink"), blinking);
	ball->set_dead();
	// The same step loses the last ball and runs out the new blink. Both effects must be ended
	// exactly once.
	step(world, 1);
	EXPECT_TRUE(lost);
	EXPECT_EQ(blinking.ends, 2);
	EXPECT_EQ(lasting.ends, 1);
	EXPECT_TRUE(world.get_bonus_effects().empty());
}

TEST_F(BonusEffectTest, TextRisesFromTheItemInTheFloatStyle)
{
	host.resources.load("bonus \"hello\" { score 1; text \"AA\"; score 2; };\n");
	World world(host, 20, 15);
	std::vector<unsigned> scores;
	world.signal_score.connect([&](unsigned p){ scores.push_back(p); });
	// Taken before drop, so the block and the text are the two objects added later.
	unsigned before = world.get_object_count();

	// The actions before the text have started when its lookup fails.
	DynamicObject &bonus = drop(world);
	// Score 1 runs first. The text then fails because no "float" style is loaded, and the trailing
	// score 2 never runs.
	EXPECT_EQ(KovTest::error_of<Kov::Exception>([&]{ type("hello").apply(world, bonus); }),
		"Item not found in collection (float)");
	EXPECT_EQ(scores, std::vector<unsigned>{ 1 });

	// A 1x1 texture and a font with one glyph, 65, whose advance is 1.5, plus an empty "float"
	// style, are enough for the text.
	Kov::GL::Texture2D *tex = new Kov::GL::Texture2D;
	tex->storage(Kov::GL::RGB, 1, 1, 0);
	tex->raw_image(std::string("\xff\xff\xff", 3));
	host.ui_resources.add<Kov::GL::Texture2D>("glyphs", tex);
	Kov::GLtk::Resources::Loader ldr(host.ui_resources);
	std::string ui = "font \"f\" { texture \"glyphs\"; glyph 65 { size 1 1; advance 1.5; }; };\nstyle \"float\" { };\n";
	Kov::IO::Memory mem(ui.data(), ui.size());
	Kov::DataFile::Parser parser(mem, "ui.data");
	ldr.load(parser);

	type("hello").apply(world, bonus);
	// The first 1 is left from the failed apply. The second apply scores 1 and then 2 around the
	// text.
	EXPECT_EQ(scores, (std::vector<unsigned>{ 1, 1, 2 }));
	ASSERT_EQ(world.get_object_count(), before+2);
	const FloatingText *text = nullptr;
	for(Object *obj: world.get_objects())
		if(const FloatingText *t = dynamic_cast<const FloatingText *>(obj))
			text = t;
	ASSERT_NE(text, nullptr);
	// Two "A" glyphs at an advance of 1.5 each give a width of 3.0.
	EXPECT_EQ(text->get_width(), 3.0f);
	// The text starts at the item's height and depth.
	EXPECT_EQ(text->get_position().y, 6);
	EXPECT_EQ(text->get_position().z, 0.5);
}

TEST(ActiveBonusTest, DialSpinAndSlide)
{
	WorldTest::WorldFixture host;
	host.resources.register_keyword<BonusType, BonusType, true>("bonus");
	host.resources.load("bonus \"ten\" { duration 10; };\n");
	World world(host, 20, 15);
	CountingAction action;
	ActiveBonus effect(world, *host.resources.get<BonusType>("ten"), action);
	EXPECT_EQ(effect.get_time_left(), 10*sec);
	// A slide of 1 is fully out, and 0 is in place.
	EXPECT_EQ(effect.get_slide(), 1.0f);

	const Kov::Time::TimeDelta dt = 20*msec;
	// The dial winds at sixty times real time, then shows the time left.
	for(int i=0; i<7; ++i)
		effect.tick(dt);
	// Seven 20 ms ticks at sixty times real time put the dial at 8.4 s.
	EXPECT_EQ(effect.get_dial_time(), 7*60*dt);
	effect.tick(dt);
	effect.tick(dt);
	// Nine ticks would wind the dial to 10.8 s, past the 9.82 s left, so it shows the time left.
	// The spin still counts 10.8.
	EXPECT_EQ(effect.get_dial_time(), effect.get_time_left());
	EXPECT_NEAR(effect.get_spin(), 9*60*0.02, 1e-4);

	// In place after a quarter of a second, a little past 0 at most.
	for(int i=9; i<13; ++i)
		effect.tick(dt);
	// After 13 ticks (0.26 s) the slide has passed 0 but by less than 0.1.
	EXPECT_LE(effect.get_slide(), 0.0f);
	EXPECT_GT(effect.get_slide(), -0.1f);

	// Out by the time the time runs out, ended in that very step.
	while(effect.get_time_left()>dt)
		effect.tick(dt);
	EXPECT_EQ(action.ends, 0);
	effect.tick(dt);
	EXPECT_EQ(action.ends, 1);
	EXPECT_TRUE(effect.is_expired());
	EXPECT_NEAR(effect.get_slide(), 1.0f, 0.05f);

	// Ticks after the end change neither the time nor the count.
	effect.tick(dt);
	EXPECT_EQ(effect.get_time_left(), Kov::Time::zero);
	EXPECT_EQ(action.ends, 1);
}

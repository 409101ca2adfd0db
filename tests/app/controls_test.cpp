/*
 * Tests how Controls binds its controls to a hub's devices: default keyboard keys, stored
 * name-to-code bindings that override them, which codes are valid for a hub of a given device
 * count, and the errors raised for unknown control names. Each test taps a key or button on fake
 * devices and compares the signals that were logged.
 */
#include <gtest/gtest.h>

#include "game/app/controls.h"
#include "kov/core/exception.h"
#include "kov/input/hub.h"
#include "tests/input/fake_device.h"
#include "tests/support/gl_test_context.h"

using KovTest::error_of;
using KovTest::FakeDevice;

namespace {

// A hub with a keyboard at position 0 and a mouse at 1, and a log of every
// control's signals.
class ControlsTest: public ::testing::Test
{
protected:
	FakeDevice keyboard{ "Keyboard" };
	FakeDevice mouse{ "Mouse" };
	Kov::Input::Hub hub;
	Controls controls;
	std::vector<std::string> log;

	ControlsTest()
	{
		hub.attach(keyboard);
		hub.attach(mouse);
		watch(controls.flip_left, "flip_left");
		watch(controls.flip_right, "flip_right");
		watch(controls.turbo, "turbo");
		watch(controls.pause, "pause");
		watch(controls.slow_motion, "slow_motion");
		watch(controls.back, "back");
		// Motion is logged as a whole number, so tapping a move key logs "move 1" or "move -1" on
		// press and "move 0" on release.
		controls.move_right.signal_motion.connect([this](float v) { log.push_back("move " + std::to_string(int(v))); });
	}

	void watch(Kov::Input::BinaryControl &c, const std::string &name)
	{
		c.signal_press.connect([this, name] { log.push_back(name); });
	}

	// The log is cleared first, so the result holds only what this one press and release emitted.
	std::vector<std::string> tap(FakeDevice &device, unsigned index)
	{
		log.clear();
		device.press(index);
		device.release(index);
		return log;
	}
};

typedef std::vector<std::string> Log;

} // namespace

TEST_F(ControlsTest, DefaultKeys)
{
	// An empty map keeps every default key. The last case, key 65, shows that an unbound key emits
	// nothing.
	controls.bind(hub, 2, {});
	const std::pair<unsigned, Log> cases[] = {
		{ 88, { "flip_left" } },
		{ 90, { "flip_right" } },
		{ 192, { "turbo" } },
		{ 224, { "pause" } },
		{ 8, { "slow_motion" } },
		{ 27, { "back" } },
		{ 161, { "move 1", "move 0" } },
		{ 160, { "move -1", "move 0" } },
		{ 65, {} },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.second, tap(keyboard, c.first)) << c.first;
}

TEST_F(ControlsTest, StoredBindings)
{
	// turbo on the left mouse button, pause unbound (kind 0), flip_right on
	// flip_left's key; codes no hub of two devices has are skipped.
	controls.bind(hub, 2,
	              { { "turbo", 16781313 }, { "pause", 224 }, { "flip_right", 16777304 },
	                { "flip_left", 0x04000058 }, { "move_left", 16777216+300 }, { "move_right", 16777216+(2<<12) } });
	EXPECT_EQ(Log{}, tap(keyboard, 192));
	EXPECT_EQ(Log{ "turbo" }, tap(mouse, 1));
	EXPECT_EQ(Log{}, tap(keyboard, 224));
	// Key 88 keeps its default flip_left and also gains flip_right from the stored map, so one tap
	// logs both, flip_left first.
	EXPECT_EQ((Log{ "flip_left", "flip_right" }), tap(keyboard, 88));
	EXPECT_EQ((Log{ "move -1", "move 0" }), tap(keyboard, 160));
	EXPECT_EQ((Log{ "move 1", "move 0" }), tap(keyboard, 161));
}

TEST_F(ControlsTest, CodeValidity)
{
	// The cases sit on both sides of a limit: 16777216+255 is accepted and +256 refused.
	const std::pair<unsigned, bool> cases[] = {
		{ 0, true },
		{ 16777376, true },
		{ 16777216+255, true },
		{ 16777216+256, false },
		{ 16781313, true },
		{ (2u<<24)|(1<<12), true },
		{ (3u<<24)|(1<<12)|1, true },
		{ 16777216+(2<<12), false },
		{ 0x04000058, false },
		{ 0xFFFFFFFF, false },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.second, Controls::is_valid_code(c.first, 2)) << std::hex << c.first;
}

TEST_F(ControlsTest, UnknownNames)
{
	EXPECT_EQ(&controls.move_left, controls.get_control("move_left"));
	for(const char *name: { "Turbo", "back", "slow_motion", "" })
		EXPECT_EQ(std::string("Unknown control (")+name+")",
		          error_of<Kov::KeyError>([&] { controls.get_control(name); }));
	// bind checks each stored name with the same KeyError text that get_control uses.
	EXPECT_EQ("Unknown control (jump)", error_of<Kov::KeyError>([&] { controls.bind(hub, 2, { { "jump", 0 } }); }));
}

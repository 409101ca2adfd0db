/*
 * Tests input controls bound to fake devices and to a hub. BinaryControl turns button changes or
 * axis-half changes into press and release signals. SmoothControl passes on axis values or the
 * motion of paired keys. Capture rebinds a control to the next input it sees. Each test drives a
 * FakeDevice directly and compares the signals collected by the small log helpers, while
 * same_binding checks a binding's device, kind and index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fake_device.h"
#include "kov/core/exception.h"
#include "kov/input/binary_control.h"
#include "kov/input/hub.h"
#include "kov/input/smooth_control.h"

using namespace Kov;
using namespace Kov::Input;
using KovTest::FakeDevice;

namespace {

// Collects a control's binary signals as strings. Each string has an optional name prefix, so
// several controls can share one log and keep their emission order.
struct BinaryLog
{
	std::vector<std::string> log;

	void listen(BinaryControl &c, const std::string &name = std::string())
	{
		c.signal_press.connect([this, name] { log.push_back(name+"press"); });
		c.signal_release.connect([this, name] { log.push_back(name+"release"); });
		c.signal_capture_complete.connect([this, name] { log.push_back(name+"captured"); });
	}
};

struct SmoothLog
{
	std::vector<std::string> log;

	void listen(SmoothControl &c, const std::string &name)
	{
		c.signal_motion.connect([this, name](float v) {
			// Negative zero is written as -0 so that a mirrored release can be told apart from 0.
			// Other values are truncated to int, which is enough for the whole values these tests
			// send.
			log.push_back(name+" "+(std::signbit(v) && v==0 ? "-0" : std::to_string(static_cast<int>(v))));
		});
	}
};

bool same_binding(const ControlBinding &b, const Device *d, BindingKind k, unsigned i)
{
	return b.device==d && b.kind==k && b.index==i;
}

} // namespace

TEST(BinaryControl, ButtonGivesOneSignalPerChange)
{
	FakeDevice dev;
	BinaryControl control(dev, BUTTON, 65);
	BinaryLog rec;
	rec.listen(control);
	// Key 66 is not bound, so its press and its later release add nothing to the log.
	dev.press(66);
	dev.press(65);
	// Held keys repeat as presses; only changes count.
	dev.set_quietly(65, false);
	dev.press(65);
	dev.release(65);
	dev.release(66);
	EXPECT_EQ((std::vector<std::string>{ "press", "release" }), rec.log);
}

TEST(BinaryControl, AxisHalfAgainstThreshold)
{
	struct Case
	{
		BindingKind kind;
		std::vector<float> values;
		std::vector<std::string> expected;
	};
	// With a 0.5 threshold, 0.7 or -0.7 is the first value past it and gives the press. The single
	// release comes from a later value nearer zero.
	const Case cases[] =
	{
		{ AXIS_POS, { 0.2f, 0.7f, 0.9f, 0.5f, 0.1f }, { "press", "release" } },
		{ AXIS_NEG, { -0.2f, -0.7f, -0.9f, -0.3f }, { "press", "release" } },
		// The positive half hears nothing below 0: its press outlives the crossing.
		{ AXIS_POS, { 0.8f, -0.8f, 0.0f }, { "press", "release" } },
	};
	for(const Case &c: cases)
	{
		FakeDevice dev("Fake", 0.5f);
		BinaryControl control(dev, c.kind, 3);
		BinaryLog rec;
		rec.listen(control);
		for(float v: c.values)
		{
			dev.move(3, v);
			// Axis 4 moves in step with the bound axis 3, which shows that other axes are ignored.
			dev.move(4, v);
		}
		EXPECT_EQ(c.expected, rec.log);
	}
}

TEST(SmoothControl, AxisHalvesSeeTheirSideAndZero)
{
	FakeDevice dev;
	// Both halves listen to axis 0. The positive half gets 0.5, 0.0 and 1.0 but not -0.25. The
	// negative half gets -0.25 as its magnitude 0.25, and then zero as -0.0.
	SmoothControl positive(dev, AXIS_POS, 0);
	SmoothControl negative(dev, AXIS_NEG, 0);
	std::vector<float> pos_values, neg_values;
	positive.signal_motion.connect([&pos_values](float v) { pos_values.push_back(v); });
	negative.signal_motion.connect([&neg_values](float v) { neg_values.push_back(v); });
	for(float v: { 0.5f, -0.25f, 0.0f, 1.0f })
		dev.move(0, v);
	EXPECT_EQ((std::vector<float>{ 0.5f, 0.0f, 1.0f }), pos_values);
	EXPECT_EQ((std::vector<float>{ 0.25f, -0.0f }), neg_values);
}

TEST(SmoothControl, PairedKeysMirrorEachOther)
{
	FakeDevice keys;
	SmoothControl left(keys, BUTTON, 160);
	SmoothControl right(keys, BUTTON, 161);
	// The pair is made from one side but acts both ways. Pressing 160 gives left 1 and right -1,
	// and pressing 161 gives right 1 only. Releasing 160 while 161 is held gives left -1, and
	// releasing 161 gives right 0 and the mirrored left -0.
	left.pair_with(&right);
	SmoothLog rec;
	rec.listen(left, "left");
	rec.listen(right, "right");

	keys.press(160);
	keys.press(161);
	keys.release(160);
	keys.release(161);
	EXPECT_EQ((std::vector<std::string>{ "left 1", "right -1", "right 1", "left -1", "right 0", "left -0" }),
		rec.log);
}

TEST(SmoothControl, PairingIsExclusiveAndEndsWithThePartner)
{
	FakeDevice keys;
	SmoothControl a(keys, BUTTON, 1);
	SmoothControl b(keys, BUTTON, 2);
	SmoothControl c(keys, BUTTON, 3);
	SmoothLog rec;
	rec.listen(a, "a");
	rec.listen(b, "b");
	rec.listen(c, "c");
	a.pair_with(&b);
	// Pairing c with a ends a's pairing with b. So pressing 2 moves only b, and pressing 1 gives a
	// 1 and the mirror c -1.
	c.pair_with(&a);
	keys.press(2);
	keys.press(1);
	EXPECT_EQ((std::vector<std::string>{ "b 1", "a 1", "c -1" }), rec.log);

	rec.log.clear();
	SmoothControl d(keys, BUTTON, 5);
	rec.listen(d, "d");
	{
		SmoothControl partner(keys, BUTTON, 4);
		partner.pair_with(&d);
		keys.press(4);
	}
	// Unpaired by the partner's destruction, d keeps its last value -1, so a
	// new partner's press finds nothing to mirror; its release does.
	SmoothControl e(keys, BUTTON, 6);
	e.pair_with(&d);
	keys.press(6);
	keys.release(6);
	EXPECT_EQ((std::vector<std::string>{ "d -1", "d -0" }), rec.log);
}

TEST(Control, CaptureBindsTheNextButton)
{
	FakeDevice dev;
	BinaryControl control(dev, BUTTON, 10);
	BinaryLog rec;
	rec.listen(control);
	dev.press(10);
	control.capture(dev);
	// The old binding no longer acts but is still stored.
	dev.release(10);
	EXPECT_TRUE(same_binding(control.get_binding(), &dev, BUTTON, 10));
	EXPECT_EQ(std::vector<std::string>{ "press" }, rec.log);
	rec.log.clear();

	// The completing press is not delivered as a press.
	dev.press(0);
	EXPECT_TRUE(same_binding(control.get_binding(), &dev, BUTTON, 0));
	EXPECT_EQ(std::vector<std::string>{ "captured" }, rec.log);
	// Still active from the press before the capture, the control goes off
	// at the first release of its new button.
	dev.release(0);
	dev.press(0);
	dev.press(10);
	// The release of 0 sends release and the next press of 0 sends press. Button 10 is no longer
	// bound, so its press adds nothing.
	EXPECT_EQ((std::vector<std::string>{ "captured", "release", "press" }), rec.log);
}

TEST(Control, CaptureOfAnAxisNeedsTheThreshold)
{
	struct Case
	{
		std::vector<float> values;
		BindingKind kind;
	};
	float nan = std::numeric_limits<float>::quiet_NaN();
	// With a 0.5 threshold, -0.5 does not capture but -0.51 does. NaN and 0.4 in either direction
	// capture nothing, so the last case stays at NONE with no signal.
	const Case cases[] =
	{
		{ { 0.2f, -0.5f, 0.5f, nan, 0.6f }, AXIS_POS },
		{ { -0.3f, -0.51f }, AXIS_NEG },
		{ { 0.4f, -0.4f }, NONE },
	};
	for(const Case &c: cases)
	{
		FakeDevice dev("Fake", 0.5f);
		BinaryControl control;
		int captured = 0;
		control.signal_capture_complete.connect([&captured] { ++captured; });
		// A default-constructed control starts with kind NONE, which the third case relies on when
		// nothing is captured.
		control.capture(dev);
		for(float v: c.values)
			dev.move(2, v);
		EXPECT_EQ(c.kind, control.get_binding().kind);
		EXPECT_EQ(c.kind==NONE ? 0 : 1, captured);
	}
}

TEST(Control, CaptureOnTheHubIgnoresAbsoluteAxes)
{
	FakeDevice keys("Keys");
	FakeDevice pointer("Pointer");
	Hub hub;
	hub.attach(keys);
	hub.attach(pointer);
	SmoothControl control(hub, BUTTON, 160);
	control.capture(hub);
	// Wherever the pointer goes, its position binds nothing.
	for(float v: { 3.0f, 8.0f, -5.0f, 327.0f })
		pointer.move(0, v);
	EXPECT_TRUE(same_binding(control.get_binding(), &hub, BUTTON, 160));
	pointer.press(3);
	// The pointer was attached second, at position 1. Its button 3 is therefore numbered 1<<12 |
	// 3, that is 4099, on the hub.
	EXPECT_TRUE(same_binding(control.get_binding(), &hub, BUTTON, 1<<12 | 3));
	EXPECT_EQ("Pointer: Button 3", control.get_binding().describe());
}

TEST(Control, CancelAndSetSourceDuringCapture)
{
	FakeDevice dev;
	BinaryControl control(dev, BUTTON, 10);
	BinaryLog rec;
	rec.listen(control);
	control.capture(dev);
	// Cancelling leaves the old binding to 10 in force, so its press arrives as an ordinary press.
	control.cancel_capture();
	dev.press(10);
	EXPECT_TRUE(same_binding(control.get_binding(), &dev, BUTTON, 10));
	EXPECT_EQ(std::vector<std::string>{ "press" }, rec.log);
	dev.release(10);

	// A new source during a capture keeps the capture going: the next press
	// reaching the control through its new connections completes it, on the
	// capture device.
	rec.log.clear();
	FakeDevice other;
	control.capture(dev);
	control.set_source(other, BUTTON, 4);
	// The press of 11 on dev no longer reaches the control, because set_source moved its
	// connections to other.
	dev.press(11);
	other.press(5);
	EXPECT_TRUE(same_binding(control.get_binding(), &dev, BUTTON, 5));
	EXPECT_EQ(std::vector<std::string>{ "captured" }, rec.log);
}

TEST(Control, InvalidKindIsRejectedAfterStoring)
{
	FakeDevice dev;
	BinaryControl control(dev, BUTTON, 1);
	BinaryLog rec;
	rec.listen(control);
	for(int kind: { 4, -1, 255 })
	{
		try
		{
			// The kind is stored before the check throws, so get_binding reports each invalid
			// value. Afterwards the control reacts to nothing, as the press of 1 shows.
			control.set_source(dev, static_cast<BindingKind>(kind), 1);
			FAIL() << "no exception";
		}
		catch(const Exception &e)
		{
			EXPECT_STREQ("Invalid source in Control", e.what());
		}
		EXPECT_EQ(kind, control.get_binding().kind);
	}
	dev.press(1);
	EXPECT_TRUE(rec.log.empty());
	// The constructor runs the same check and throws too.
	EXPECT_THROW(BinaryControl(dev, static_cast<BindingKind>(7), 0), Exception);

	// A bound kind without a device is refused too, rather than followed.
	ControlBinding deviceless;
	deviceless.kind = BUTTON;
	EXPECT_THROW(control.set_source(deviceless), Exception);
	EXPECT_EQ("None", deviceless.describe());
}

TEST(Control, CopiesTakeTheBindingOnly)
{
	FakeDevice dev;
	BinaryControl original(dev, BUTTON, 1);
	BinaryLog rec;
	rec.listen(original, "original ");
	original.capture(dev);

	// The copy is made while original is capturing. Neither the copy nor the assigned control
	// takes over the capture or the original's handlers: each logs only its own press.
	BinaryControl copy(original);
	rec.listen(copy, "copy ");
	BinaryControl assigned(dev, BUTTON, 2);
	assigned.capture(dev);
	assigned = copy;
	rec.listen(assigned, "assigned ");
	// Copy and assignment are bound to button 1 and not capturing.
	dev.press(1);
	EXPECT_EQ((std::vector<std::string>{ "original captured", "copy press", "assigned press" }), rec.log);

	// Assignment keeps a smooth control's value and pairing.
	SmoothControl a(dev, BUTTON, 5);
	SmoothControl b(dev, BUTTON, 6);
	a.pair_with(&b);
	std::vector<float> b_values;
	b.signal_motion.connect([&b_values](float v) { b_values.push_back(v); });
	// The pairing stays with a through the assignment, so pressing 7 on the new binding still
	// gives b -1.
	a = SmoothControl(dev, BUTTON, 7);
	dev.press(7);
	EXPECT_EQ(std::vector<float>{ -1.0f }, b_values);
}

TEST(ControlBinding, Describe)
{
	FakeDevice keys("Keys");
	Hub hub;
	hub.attach(keys);
	EXPECT_EQ("None", ControlBinding().describe());
	EXPECT_EQ("Keys: Button 65", ControlBinding(hub, BUTTON, 65).describe());
	// Axis bindings are described by index only, and an unknown kind gives the bare number. Index
	// 3<<12 points at hub position 3, which holds no device, so describe throws.
	EXPECT_EQ("Axis 4097", ControlBinding(hub, AXIS_POS, 4097).describe());
	EXPECT_EQ("Axis 4097", ControlBinding(hub, AXIS_NEG, 4097).describe());
	EXPECT_EQ("42", ControlBinding(hub, static_cast<BindingKind>(9), 42).describe());
	EXPECT_THROW(ControlBinding(hub, BUTTON, 3<<12).describe(), InvalidParameterValue);
}

/*
 * Tests the base input device and the hub that merges several devices. FakeDevice sets a device's
 * button and axis state directly, and Recorder turns every signal into a log line. The tests check
 * that only changes are signalled, how unknown indices read, the default names, and how a hub
 * renumbers and names the buttons and axes of each attached device. The last test destroys a hub
 * and a device in both orders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fake_device.h"
#include "kov/core/exception.h"
#include "kov/input/hub.h"

using namespace Kov;
using namespace Kov::Input;
using KovTest::FakeDevice;

namespace {

// Writes every signal of a device to a log.
struct Recorder
{
	std::vector<std::string> log;

	void listen(Device &d)
	{
		d.signal_button_press.connect([this](unsigned i) { log.push_back("press "+std::to_string(i)); });
		d.signal_button_release.connect([this](unsigned i) { log.push_back("release "+std::to_string(i)); });
		// The third value is the change since the last stored value. For example, -0.25 after 0.5
		// gives -0.75 in the second axis line.
		d.signal_axis_motion.connect([this](unsigned i, float v, float d) {
			log.push_back("axis "+std::to_string(i)+" "+std::to_string(v)+" "+std::to_string(d));
		});
	}
};

} // namespace

TEST(InputDevice, ReportsChangesOnly)
{
	FakeDevice dev;
	Recorder rec;
	rec.listen(dev);
	dev.press(5);
	dev.press(5);
	// Button 6 becomes pressed without a signal, so its release is still a change and is logged.
	// Button 7 was never pressed, so its release is not.
	dev.set_quietly(6, true);
	dev.release(6);
	dev.release(7);
	dev.move(1, 0.5f);
	dev.move(1, 0.5f);
	dev.move(1, -0.25f);
	EXPECT_EQ((std::vector<std::string>{ "press 5", "release 6", "axis 1 0.500000 0.500000",
		"axis 1 -0.250000 -0.750000" }), rec.log);

	EXPECT_TRUE(dev.get_button_state(5));
	EXPECT_FALSE(dev.get_button_state(6));
	EXPECT_FALSE(dev.get_button_state(8));
	// Indices that were never stored read as released or zero, even one far out of range, and the
	// calls do not fail.
	EXPECT_FALSE(dev.get_button_state(100000));
	EXPECT_FLOAT_EQ(-0.25f, dev.get_axis_value(1));
	EXPECT_FLOAT_EQ(0.0f, dev.get_axis_value(0));
	EXPECT_FLOAT_EQ(0.0f, dev.get_axis_value(2));
}

TEST(InputDevice, NaNIsAlwaysAnnounced)
{
	FakeDevice dev;
	int motions = 0;
	dev.signal_axis_motion.connect([&motions](unsigned, float, float) { ++motions; });
	float nan = std::numeric_limits<float>::quiet_NaN();
	// NaN never equals itself, so a repeated NaN still counts as a change and is signalled both
	// times.
	dev.move(0, nan);
	dev.move(0, nan);
	EXPECT_EQ(2, motions);
	EXPECT_TRUE(std::isnan(dev.get_axis_value(0)));
}

TEST(InputDevice, DefaultNames)
{
	FakeDevice dev("Pad");
	EXPECT_EQ("Pad", dev.get_name());
	EXPECT_EQ("Button 7", dev.get_button_name(7));
	EXPECT_EQ("Axis 4097", dev.get_axis_name(4097));
}

TEST(Hub, NumbersButtonsAndAxesByPosition)
{
	FakeDevice keys("Keys");
	FakeDevice pointer("Pointer");
	Hub hub;
	EXPECT_EQ("Hub", hub.get_name());
	// attach returns the device's position, which becomes the upper part of its hub codes. Pointer
	// button 1 becomes 1<<12 | 1, that is 4097, while the keys at position 0 keep 65.
	EXPECT_EQ(0U, hub.attach(keys));
	EXPECT_EQ(1U, hub.attach(pointer));
	Recorder rec;
	rec.listen(hub);

	keys.press(65);
	pointer.press(1);
	pointer.move(1, 2.5f);
	pointer.release(1);
	keys.release(65);
	EXPECT_EQ((std::vector<std::string>{ "press 65", "press 4097", "axis 4097 2.500000 2.500000", "release 4097",
		"release 65" }), rec.log);
	EXPECT_FLOAT_EQ(2.5f, hub.get_axis_value(4097));
	EXPECT_FALSE(hub.get_button_state(4097));
}

TEST(Hub, NamesThroughTheAttachedDevice)
{
	Hub hub;
	try
	{
		hub.get_button_name(0);
		FAIL() << "no exception";
	}
	catch(const InvalidParameterValue &e)
	{
		EXPECT_STREQ("Button does not exist", e.what());
	}

	FakeDevice keys("Keys");
	FakeDevice pointer("Pointer");
	hub.attach(keys);
	hub.attach(pointer);
	EXPECT_EQ("Keys: Button 65", hub.get_button_name(65));
	EXPECT_EQ("Pointer: Button 4000", hub.get_button_name(1<<12 | 4000));
	// Axis names carry no device prefix. Position 2 has no device, so 2<<12 throws.
	EXPECT_EQ("Axis 4096", hub.get_axis_name(4096));
	EXPECT_THROW(hub.get_button_name(2<<12), InvalidParameterValue);
}

TEST(Hub, EitherSideMayBeDestroyedFirst)
{
	FakeDevice outliving;
	{
		Hub hub;
		hub.attach(outliving);
	}
	// The press must not reach the hub that is already destroyed. The later hub keeps the state it
	// stored even after the device that sent it is gone.
	outliving.press(1);

	Hub hub;
	{
		FakeDevice shortlived;
		hub.attach(shortlived);
		shortlived.press(2);
	}
	EXPECT_TRUE(hub.get_button_state(2));
}

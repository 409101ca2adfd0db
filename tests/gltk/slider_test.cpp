#include <cmath>

#include <gtest/gtest.h>

#include "kov/gltk/hslider.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/vslider.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;

namespace {

struct SliderTest: testing::Test
{
	Resources res;
	std::vector<double> changes;

	SliderTest() { KovTest::load_resources(res, KovTest::plain_text); }

	void watch(Slider &s)
	{
		s.signal_value_changed.connect([this](double v) { changes.push_back(v); });
	}
};

} // namespace

TEST_F(SliderTest, Snapping)
{
	struct Case
	{
		double min, max, step, in, out;
	};
	const Case cases[] =
	{
		{ 0, 1, 0.25, 0.3, 0.25 },
		{ 0, 1, 0.25, 0.375, 0.5 },
		{ 0, 1, 0.25, -3, 0 },
		{ 0, 1, 0.25, 7, 1 },
		{ 0, 1.25, 0.5, 1.2, 1 },
		// Half a step above max, since only values above max are clamped.
		{ 0, 1.25, 0.5, 1.25, 1.5 },
		{ -2, 2, 1, -0.6, -1 },
		// No usable step: kept as given within the range.
		{ 0, 1, 0, 0.3, 0.3 },
		{ 0, 1, -1, 0.7, 0.7 },
		// More steps than any integer holds, or than 32 bits: the count
		// neither overflows nor wraps back towards min.
		{ -1e21, 1e21, 1, 0, 0 },
		{ 0, 1e10, 1, 5e9+0.3, 5e9 },
		// Steps too small to count in: not snapped.
		{ 0, 1e300, 1e-300, 1e299, 1e299 },
		// Not a number: min.
		{ 0, 1, 0.25, std::nan(""), 0 },
	};
	for(const Case &c: cases)
	{
		HSlider s(res);
		s.set_range(c.min, c.max);
		s.set_step(c.step);
		s.set_value(c.in);
		EXPECT_DOUBLE_EQ(s.get_value(), c.out) << c.min << ".." << c.max << " step " << c.step << " " << c.in;
	}
}

TEST_F(SliderTest, SignalOnlyOnChange)
{
	HSlider s(res);
	watch(s);
	s.set_step(0.25);
	s.set_value(0.3);
	s.set_value(0.3);
	EXPECT_EQ(changes, std::vector<double>{ 0.25 });
	s.set_step(0.05);
	EXPECT_EQ(changes.size(), 1u);
	s.set_step(0.2);
	EXPECT_EQ(changes, (std::vector<double>{ 0.25, 0.2 }));
	s.set_range(0.5, 1);
	EXPECT_EQ(changes, (std::vector<double>{ 0.25, 0.2, 0.5 }));
	s.set_range(0.1, 2);
	EXPECT_EQ(changes.size(), 3u);

	// Loaded values are stored as they come.
	HSlider loaded(res);
	KovTest::load_text(loaded, "range 0 10; step 2; value 15;");
	EXPECT_EQ(loaded.get_value(), 15);
	EXPECT_EQ(loaded.get_step(), 2);
	loaded.set_step(2);
	EXPECT_EQ(loaded.get_value(), 10);
}

TEST_F(SliderTest, DraggingTheKnob)
{
	// A 110 pixel track with a 10 pixel knob: 100 pixels span the range.
	HSlider h(res);
	h.set_size(110, 10);
	h.set_step(0.01);
	watch(h);

	h.button_press(20, 5, 1);
	EXPECT_EQ(h.get_state(), NORMAL);
	h.button_press(5, 5, 3);
	EXPECT_EQ(h.get_state(), NORMAL);
	h.button_press(5, 5, 1);
	EXPECT_EQ(h.get_state(), ACTIVE);
	h.pointer_motion(55, 50);
	EXPECT_DOUBLE_EQ(h.get_value(), 0.5);
	h.button_release(55, 5, 3);
	h.pointer_motion(105, -50);
	EXPECT_DOUBLE_EQ(h.get_value(), 1);
	h.pointer_motion(500, 5);
	EXPECT_DOUBLE_EQ(h.get_value(), 1);
	h.button_release(500, 5, 1);
	EXPECT_EQ(h.get_state(), NORMAL);
	h.pointer_motion(0, 5);
	EXPECT_DOUBLE_EQ(h.get_value(), 1);

	// The knob now sits at the right end.
	h.button_press(101, 5, 1);
	h.pointer_motion(51, 5);
	EXPECT_DOUBLE_EQ(h.get_value(), 0.5);
	h.button_release(51, 5, 1);

	// Vertical: the value grows upwards.
	VSlider v(res);
	v.set_size(10, 60);
	v.set_range(0, 5);
	v.set_step(1);
	v.button_press(5, 3, 1);
	v.pointer_motion(5, 33);
	EXPECT_EQ(v.get_value(), 3);
	v.button_release(5, 33, 1);
}

TEST_F(SliderTest, NothingToDrag)
{
	struct Case
	{
		const char *what;
		double min, max;
		unsigned length;
	};
	const Case cases[] =
	{
		{ "empty range", 1, 1, 110 },
		{ "knob as long as the track", 0, 1, 10 },
		{ "knob longer than the track", 0, 1, 4 },
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.what);
		HSlider s(res);
		s.set_size(c.length, 10);
		s.set_range(c.min, c.max);
		s.button_press(0, 5, 1);
		s.pointer_motion(100, 5);
		s.button_release(100, 5, 1);
		EXPECT_TRUE(std::isfinite(s.get_value()));
		EXPECT_EQ(s.get_value(), c.min);
	}
}

TEST_F(SliderTest, KnobOfAValueFarOutsideItsRange)
{
	// Loaded values are not clamped: the knob's place lies past any int.
	// 1e300 and its negative; the data-file syntax writes no exponents.
	const std::string e300 = "1"+std::string(300, '0');
	for(const std::string &value: { e300, "-"+e300 })
	{
		SCOPED_TRACE(value.substr(0, 2));
		HSlider h(res);
		KovTest::load_text(h, "size 110 10; range 0 1; step 0.5; value "+value+";");
		VSlider v(res);
		KovTest::load_text(v, "size 10 110; range 0 1; step 0.5; value "+value+";");
		for(Slider *s: { static_cast<Slider *>(&h), static_cast<Slider *>(&v) })
		{
			s->button_press(5, 5, 1);
			s->button_press(105, 105, 1);
			EXPECT_EQ(s->get_state(), NORMAL);
			s->render();
		}
	}
}

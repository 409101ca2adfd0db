/*
 * Checks TimeDelta's microsecond arithmetic and text output, TimeStamp arithmetic and truth value,
 * the wall and monotonic clocks, and sleeping. The Multipliable traits detect at compile time
 * whether a multiplication expression compiles, so the test can assert that multiplying two
 * durations is rejected while numbers scale a duration from either side.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <type_traits>

#include "kov/core/time.h"

using namespace Kov::Time;

namespace {

// Goes through operator<<, the same path the stream-width test uses.
std::string text(std::int64_t v)
{
	std::ostringstream ss;
	ss << TimeDelta(v);
	return ss.str();
}

// The primary template answers false. The specialisation below is chosen only when the product
// expression is well-formed, through void_t.
template<typename A, typename B, typename = void>
struct Multipliable: std::false_type
{ };

template<typename A, typename B>
struct Multipliable<A, B, std::void_t<decltype(std::declval<A &>()*std::declval<B>())>>: std::true_type
{ };

template<typename A, typename B, typename = void>
struct MultipliableInPlace: std::false_type
{ };

template<typename A, typename B>
struct MultipliableInPlace<A, B, std::void_t<decltype(std::declval<A &>()*=std::declval<B>())>>: std::true_type
{ };

} // namespace

TEST(TimeDelta, TextForm)
{
	// Below 1 ms the value is shown in microseconds, then in milliseconds, then in seconds. Whole
	// minutes, hours and days become m:ss, h:mm:ss and d-hh:mm:ss. A fraction shows three digits
	// when it is whole milliseconds and six otherwise, so 3661500000 prints as 1:01:01.500s.
	// INT64_MIN prints its full magnitude.
	static const struct { std::int64_t value; const char *text; } cases[] = {
		{ 0, "0" },
		{ 5, "5\xC2\xB5s" },
		{ -5, "-5\xC2\xB5s" },
		{ 999, "999\xC2\xB5s" },
		{ 1000, "1ms" },
		{ 1500, "1.500ms" },
		{ 1001, "1.001ms" },
		{ 999999, "999.999ms" },
		{ 1000000, "1s" },
		{ 1500000, "1.500s" },
		{ 1000001, "1.000001s" },
		{ 59000000, "59s" },
		{ 61000000, "1:01s" },
		{ 3600000000LL, "1:00:00s" },
		{ 3661500000LL, "1:01:01.500s" },
		{ 86400000000LL, "1-00:00:00s" },
		{ 90061000001LL, "1-01:01:01.000001s" },
		{ -1500000, "-1.500s" },
		{ INT64_MIN, "-106751991-04:00:54.775808s" },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.text, text(c.value)) << c.value;
}

TEST(TimeDelta, WidthAppliesToWholeText)
{
	std::ostringstream ss;
	// The width and fill apply to the complete text, not just the number.
	ss << std::setw(10) << std::setfill('*') << TimeDelta(1500);
	EXPECT_EQ("***1.500ms", ss.str());
}

TEST(TimeDelta, Arithmetic)
{
	EXPECT_EQ(TimeDelta(2500), msec*2+msec/2);
	// Integer division truncates toward zero: -1000/3 is -333.
	EXPECT_EQ(TimeDelta(-333), TimeDelta(-1000)/3);
	EXPECT_EQ(TimeDelta(-250), TimeDelta(-1000)/std::size_t(4));
	// Dividing a duration by a duration gives a plain double ratio.
	EXPECT_DOUBLE_EQ(1.5, TimeDelta(1500)/msec);
	// Scaling by a double truncates toward zero: 1000*1.4999 is 1499.9, which becomes 1499, and
	// the negative case becomes -1499.
	EXPECT_EQ(TimeDelta(1499), TimeDelta(1000)*1.4999);
	EXPECT_EQ(TimeDelta(-1499), TimeDelta(-1000)*1.4999);
	EXPECT_EQ(week, day*7);
	EXPECT_EQ(604800000000LL, week.raw());
	EXPECT_TRUE(TimeDelta(-1)<zero);
}

// Numbers scale a duration from either side; a duration never multiplies
// another (which once recursed without end).
TEST(TimeDelta, OnlyNumbersMultiply)
{
	EXPECT_TRUE((Multipliable<TimeDelta, int>::value));
	EXPECT_TRUE((Multipliable<TimeDelta, double>::value));
	EXPECT_TRUE((Multipliable<unsigned, TimeDelta>::value));
	EXPECT_TRUE((Multipliable<float, TimeDelta>::value));
	EXPECT_TRUE((MultipliableInPlace<TimeDelta, int>::value));
	EXPECT_FALSE((Multipliable<TimeDelta, TimeDelta>::value));
	EXPECT_FALSE((MultipliableInPlace<TimeDelta, TimeDelta>::value));
	EXPECT_FALSE((Multipliable<TimeDelta, std::string>::value));
	EXPECT_FALSE((Multipliable<std::string, TimeDelta>::value));
	EXPECT_EQ(msec*3, 3*msec);
}

TEST(TimeStamp, Arithmetic)
{
	TimeStamp t(1000);
	EXPECT_EQ(TimeStamp(3000), t+msec*2);
	EXPECT_EQ(TimeDelta(-2000), t-TimeStamp(3000));
	// A default TimeStamp is false in a boolean test; a nonzero one is true.
	EXPECT_FALSE(TimeStamp());
	EXPECT_TRUE(t);
}

TEST(Time, NowCountsFromEpoch)
{
	TimeStamp a = now();
	// Some time after 2020-01-01 and before 2200.
	EXPECT_GT(a.raw(), 1577836800LL*1000000);
	EXPECT_LT(a.raw(), 7258118400LL*1000000);
	EXPECT_LE(a, now());
}

TEST(Time, SleepMilliseconds)
{
	// sleep_millis works in whole milliseconds, rounding down: 999 µs gives 0 and 1500 µs gives 1.
	EXPECT_EQ(0, sleep_millis(TimeDelta(999)));
	EXPECT_EQ(1, sleep_millis(TimeDelta(1500)));
	// The monotonic clock measures the sleep, so a change of the wall clock cannot affect the
	// check.
	TimeStamp before = monotonic_now();
	sleep(msec*2);
	EXPECT_GE(monotonic_now() - before, msec * 2);
	sleep(zero);
}

/*
 * Checks that DateTime converts between calendar fields and microsecond timestamps counted from
 * 1970-01-01, in both directions. It also covers adding deltas, carrying out-of-range fields,
 * comparison and strftime-like formatting. The local text() helper prints every field, so each
 * expectation is a full readable date. leap() and month_days() give an independent Gregorian
 * reference for the exhaustive round-trip walk. Cases reach the ends of the 64-bit timestamp and
 * years at and before 1.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "kov/core/date_time.h"
#include "kov/core/exception.h"
#include "kov/core/time.h"

using namespace Kov::Time;

namespace {

// The year is printed unpadded so negative and five-digit years appear as they are, while the
// other fields are zero-padded, for example 2008-07-31 12:30:15.000000.
std::string text(const DateTime &dt)
{
	char buf[64];
	std::snprintf(buf, sizeof(buf), "%d-%02u-%02u %02u:%02u:%02u.%06u", dt.get_year(), dt.get_month(), dt.get_mday(),
		dt.get_hour(), dt.get_minute(), dt.get_second(), dt.get_usec());
	return buf;
}

bool leap(int y)
{
	// Gregorian rule: 1900 fails the century test, 2000 passes the 400 test, and year 0 also
	// passes, matching the Adding cases before year 1.
	return y%4==0 && (y%100!=0 || y%400==0);
}

unsigned month_days(int y, unsigned m)
{
	static const unsigned days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
	// m is 1-based and must be 1..12; the walk below only passes values in that range.
	return (m==2 && leap(y)) ? 29 : days[m-1];
}

} // namespace

TEST(DateTime, FromTimeStamp)
{
	// -1 lands on the last microsecond of 1969, so negative stamps round down to the earlier
	// instant rather than toward zero. The INT64 extremes check both ends of the range.
	static const struct { std::int64_t stamp; const char *text; } cases[] =
	{
		{ 0, "1970-01-01 00:00:00.000000" },
		{ -1, "1969-12-31 23:59:59.999999" },
		{ 951868800000000LL, "2000-03-01 00:00:00.000000" },
		{ 1217507415000000LL, "2008-07-31 12:30:15.000000" },
		{ -62135596800000000LL, "1-01-01 00:00:00.000000" },
		{ INT64_MAX, "294247-01-10 04:00:54.775807" },
		{ INT64_MIN, "-290308-12-21 19:59:05.224192" },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.text, text(DateTime(TimeStamp(c.stamp)))) << c.stamp;
}

TEST(DateTime, Adding)
{
	// -146097 days is exactly 400 Gregorian years, which takes 2000-01-01 back to 1600-01-01.
	// 90061000001 is 86400e6 + 3600e6 + 60e6 + 1e6 + 1, that is one day, hour, minute, second and
	// microsecond.
	static const struct { DateTime start; std::int64_t delta; const char *text; } cases[] =
	{
		{ DateTime(2000, 2, 28), day.raw(), "2000-02-29 00:00:00.000000" },
		{ DateTime(1900, 2, 28), day.raw(), "1900-03-01 00:00:00.000000" },
		{ DateTime(2100, 12, 31), day.raw(), "2101-01-01 00:00:00.000000" },
		{ DateTime(1999, 12, 31, 23, 59, 59, 999999), 1, "2000-01-01 00:00:00.000000" },
		{ DateTime(2000, 1, 1), -1, "1999-12-31 23:59:59.999999" },
		{ DateTime(2000, 3, 1), -day.raw(), "2000-02-29 00:00:00.000000" },
		{ DateTime(2000, 1, 1), -146097*day.raw(), "1600-01-01 00:00:00.000000" },
		{ DateTime(2008, 7, 31, 12, 30, 15), 90061000001LL, "2008-08-01 13:31:16.000001" },
		{ DateTime(2008, 7, 31, 12, 30, 15), -90061000001LL, "2008-07-30 11:29:13.999999" },
		{ DateTime(2000, 1, 1), 0, "2000-01-01 00:00:00.000000" },
		// Before year 1 the calendar runs on; year 0 is a leap year.
		{ DateTime(0, 2, 28), day.raw(), "0-02-29 00:00:00.000000" },
		{ DateTime(1, 1, 1), -day.raw(), "0-12-31 00:00:00.000000" },
	};
	for(const auto &c: cases)
	{
		// The + and += forms must give the same instant; cmp returns 0 for equal times.
		DateTime moved = c.start+TimeDelta(c.delta);
		EXPECT_EQ(c.text, text(moved)) << text(c.start) << " + " << c.delta;
		DateTime in_place = c.start;
		in_place += TimeDelta(c.delta);
		EXPECT_EQ(0, moved.cmp(in_place));
	}
}

TEST(DateTime, FieldsOutOfRangeCountOn)
{
	// Overflowing fields carry into the next larger one. Day 0 of March is the last day of
	// February, 2001-02-31 is three days past February 28, and 25:61:61 becomes 26 h 62 min 61 s,
	// which is the next day at 02:02:01.
	static const struct { DateTime start; const char *text; } cases[] =
	{
		{ DateTime(2000, 13, 1), "2001-01-01 00:00:00.000000" },
		{ DateTime(2000, 0, 1), "1999-12-01 00:00:00.000000" },
		{ DateTime(2000, 3, 0), "2000-02-29 00:00:00.000000" },
		{ DateTime(2001, 2, 31), "2001-03-03 00:00:00.000000" },
		{ DateTime(2000, 255, 255, 255, 255, 255, 4294967295u), "2021-11-20 20:30:49.967295" },
		{ DateTime(2000, 1, 1, 25, 61, 61), "2000-01-02 02:02:01.000000" },
	};
	for(const auto &c: cases)
	{
		// Adding zero yields a DateTime whose fields print normalised, and the next check shows
		// normalising keeps the same instant.
		EXPECT_EQ(c.text, text(c.start+zero));
		EXPECT_EQ(DateTime(c.start+zero).to_timestamp(), c.start.to_timestamp()) << c.text;
	}
}

TEST(DateTime, ToTimeStamp)
{
	EXPECT_EQ(-62135596800000000LL, DateTime(1, 1, 1).to_timestamp().raw());
	EXPECT_EQ(1217507415000000LL, DateTime(2008, 7, 31, 12, 30, 15).to_timestamp().raw());
	EXPECT_EQ(0, DateTime(1970, 1, 1).to_timestamp().raw());
	EXPECT_EQ(-1, DateTime(1969, 12, 31, 23, 59, 59, 999999).to_timestamp().raw());
	// 293641 and -289701 are the outermost years expected to convert. One year further out, and
	// the int32 extremes, must throw.
	EXPECT_NO_THROW(DateTime(293641, 12, 31, 23, 59, 59, 999999).to_timestamp());
	EXPECT_NO_THROW(DateTime(-289701, 1, 1).to_timestamp());
	for(std::int32_t year: { 293642, -289702, INT32_MAX, INT32_MIN })
	{
		try
		{
			// ADD_FAILURE runs only if the conversion returned. Only Kov::Exception is caught, so
			// any other exception type fails the test.
			DateTime(year, 1, 1).to_timestamp();
			ADD_FAILURE() << year;
		}
		catch(const Kov::Exception &e)
		{
			EXPECT_STREQ("DateTime is not representable as a TimeStamp", e.what());
		}
	}
}

TEST(DateTime, EveryDayOfYears1To9999RoundTrips)
{
	const std::int64_t first = DateTime(1, 1, 1).to_timestamp().raw();
	int y = 1;
	unsigned m = 1, d = 1;
	unsigned failures = 0;
	// n counts days from 0001-01-01. The loop stops once the reference calendar reaches year
	// 10000.
	for(std::int64_t n = 0; y<10000; ++n)
	{
		// A different time of day each day, down to the microsecond.
		std::int64_t stamp = first+n*day.raw()+(n*7919*1000003)%day.raw();
		DateTime dt((TimeStamp(stamp)));
		// Each day must give the reference year, month and day, and must convert back to the exact
		// stamp.
		if(dt.get_year()!=y || dt.get_month()!=m || dt.get_mday()!=d || dt.to_timestamp().raw()!=stamp)
		{
			// Only the first five mismatches are printed so a systematic error cannot flood the
			// output; all of them are still counted.
			if(++failures<=5)
				ADD_FAILURE() << stamp << " gave " << text(dt) << ", expected " << y << '-' << m << '-' << d;
		}
		// Advances the reference date by one day, rolling over month and year with month_days().
		if(++d>month_days(y, m))
		{
			d = 1;
			if(++m>12)
			{
				m = 1;
				++y;
			}
		}
	}
	EXPECT_EQ(0u, failures);
}

TEST(DateTime, Cmp)
{
	// cmp gives -1, 0 or 1. A later second outweighs a larger microsecond field, and year -1 sorts
	// before year 1.
	static const struct { DateTime a, b; int result; } cases[] =
	{
		{ DateTime(2008, 7, 31), DateTime(2008, 8, 1), -1 },
		{ DateTime(2008, 8, 1), DateTime(2008, 7, 31), 1 },
		{ DateTime(2008, 7, 31, 1, 2, 3, 4), DateTime(2008, 7, 31, 1, 2, 3, 4), 0 },
		{ DateTime(2008, 7, 31, 1, 2, 3, 4), DateTime(2008, 7, 31, 1, 2, 3, 5), -1 },
		{ DateTime(2008, 7, 31, 1, 2, 4), DateTime(2008, 7, 31, 1, 2, 3, 999999), 1 },
		{ DateTime(-1, 12, 31), DateTime(1, 1, 1), -1 },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.result, c.a.cmp(c.b)) << text(c.a) << " vs " << text(c.b);
}

TEST(DateTime, Format)
{
	static const struct { DateTime dt; const char *format; const char *text; } cases[] =
	{
		{ DateTime(2008, 7, 31, 12, 30, 5), "%Y-%m-%d", "2008-07-31" },
		{ DateTime(2008, 7, 31, 12, 30, 5), "%I:%M %p", "00:30 PM" },
		{ DateTime(2008, 7, 31, 12, 30, 5), "%H:%M:%S", "12:30:05" },
		{ DateTime(2008, 7, 31, 12, 30, 5), "%y", "08" },
		{ DateTime(2008, 7, 31, 12, 30, 5), "at %", "at " },
		{ DateTime(2008, 7, 31, 12, 30, 5), "[%Q]", "[]" },
		{ DateTime(2008, 7, 31, 12, 30, 5), "100%% %", "100% " },
		{ DateTime(2008, 7, 31, 0, 5, 0), "%I %p", "00 AM" },
		{ DateTime(2008, 7, 31, 23, 5, 0), "%I %p", "11 PM" },
		{ DateTime(2008, 7, 31, 11, 5, 0), "%I %p", "11 AM" },
		{ DateTime(5, 1, 2), "%Y/%y", "5/05" },
		{ DateTime(12345, 1, 2), "%Y", "12345" },
		{ DateTime(-44, 3, 15), "%Y-%m-%d", "-44-03-15" },
		{ DateTime(2008, 7, 31), "", "" },
	};
	for(const auto &c: cases)
		EXPECT_EQ(c.text, c.dt.format(c.format)) << c.format;
}

TEST(DateTime, FormatNow)
{
	std::string today = format_now("%Y-%m-%d");
	// A four-digit year makes YYYY-MM-DD exactly ten characters.
	ASSERT_EQ(10u, today.size());
	EXPECT_EQ(DateTime(now()).format("%Y"), today.substr(0, 4));
}

// A calendar date and time of day in the proleptic Gregorian calendar, always
// in UTC.
#ifndef KOV_CORE_DATE_TIME_H_
#define KOV_CORE_DATE_TIME_H_

#include <cstdint>
#include <string>

#include "kov/core/time_delta.h"
#include "kov/core/time_stamp.h"

namespace Kov {
namespace Time {

class DateTime
{
private:
	std::int32_t year;
	std::uint8_t month;
	std::uint8_t mday;
	std::uint8_t hour;
	std::uint8_t minute;
	std::uint8_t second;
	std::uint32_t usec;

public:
	explicit DateTime(const TimeStamp &);
	// The fields are stored as given; the next addition normalises them.
	DateTime(std::int32_t y, std::uint8_t m, std::uint8_t d);
	DateTime(std::int32_t y, std::uint8_t m, std::uint8_t d, std::uint8_t h, std::uint8_t n, std::uint8_t s);
	DateTime(std::int32_t y, std::uint8_t m, std::uint8_t d, std::uint8_t h, std::uint8_t n, std::uint8_t s,
		std::uint32_t u);

	std::int32_t get_year() const { return year; }
	unsigned get_month() const { return month; }
	unsigned get_mday() const { return mday; }
	unsigned get_hour() const { return hour; }
	unsigned get_minute() const { return minute; }
	unsigned get_second() const { return second; }
	unsigned get_usec() const { return usec; }

	// -1, 0 or 1 as this is earlier than, equal to or later than the other.
	int cmp(const DateTime &) const;

	void add(std::int64_t usecs);
	DateTime &operator+=(const TimeDelta &d) { add(d.raw()); return *this; }
	DateTime operator+(const TimeDelta &d) const { DateTime r(*this); r.add(d.raw()); return r; }

	TimeStamp to_timestamp() const;

	// Conversions: %Y %y %m %d %H %I %p %M %S and %%.
	std::string format(const std::string &) const;

private:
	void add_days(std::int64_t);
};

// The current time, formatted.
std::string format_now(const std::string &);

} // namespace Time
} // namespace Kov

#endif

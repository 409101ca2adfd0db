// A point in time: microseconds since 1970-01-01 00:00:00 UTC on the calendar
// clock, or since the monotonic clock's own origin (kov/core/time.h).  Zero
// doubles as "no time".
#ifndef KOV_CORE_TIME_STAMP_H_
#define KOV_CORE_TIME_STAMP_H_

#include <cstdint>

#include "kov/core/time_delta.h"

namespace Kov {
namespace Time {

class TimeStamp
{
private:
	std::int64_t usec;

public:
	constexpr TimeStamp(): usec(0) { }
	explicit constexpr TimeStamp(std::int64_t u): usec(u) { }

	constexpr std::int64_t raw() const { return usec; }

	constexpr TimeStamp operator+(const TimeDelta &t) const { return TimeStamp(usec+t.raw()); }
	TimeStamp &operator+=(const TimeDelta &t) { usec += t.raw(); return *this; }
	constexpr TimeStamp operator-(const TimeDelta &t) const { return TimeStamp(usec-t.raw()); }
	TimeStamp &operator-=(const TimeDelta &t) { usec -= t.raw(); return *this; }
	constexpr TimeDelta operator-(const TimeStamp &t) const { return TimeDelta(usec-t.usec); }

	constexpr bool operator<(const TimeStamp &t) const { return usec<t.usec; }
	constexpr bool operator>(const TimeStamp &t) const { return usec>t.usec; }
	constexpr bool operator<=(const TimeStamp &t) const { return usec<=t.usec; }
	constexpr bool operator>=(const TimeStamp &t) const { return usec>=t.usec; }
	constexpr bool operator==(const TimeStamp &t) const { return usec==t.usec; }
	constexpr bool operator!=(const TimeStamp &t) const { return usec!=t.usec; }

	explicit constexpr operator bool() const { return usec!=0; }
};

} // namespace Time
} // namespace Kov

#endif

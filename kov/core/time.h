// Reading the clock and sleeping.
#ifndef KOV_CORE_TIME_H_
#define KOV_CORE_TIME_H_

#include "kov/core/time_delta.h"
#include "kov/core/time_stamp.h"

namespace Kov {
namespace Time {

// The calendar clock, for stamps and dates.  A time sync may step it.
TimeStamp now();

/* A clock that is never stepped, counted from an unspecified origin: what
durations and deadlines are measured on.  Its stamps mean nothing on the
calendar and never mix with those of now(). */
TimeStamp monotonic_now();

// Sleeps for whole milliseconds; under one millisecond it only yields.
void sleep(const TimeDelta &);

// Milliseconds that sleep() hands to the system for a duration.
long sleep_millis(const TimeDelta &);

TimeDelta get_cpu_time();

} // namespace Time
} // namespace Kov

#endif

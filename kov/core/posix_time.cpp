/*
 * Reads the POSIX realtime and monotonic clocks as microsecond stamps, and sleeps in whole
 * milliseconds.
 */
#include "kov/core/time.h"

#include <cerrno>
#include <sched.h>
#include <time.h>

namespace Kov {
namespace Time {

TimeStamp now()
{
	timespec ts;
	clock_gettime(CLOCK_REALTIME, &ts);
	return TimeStamp(static_cast<std::int64_t>(ts.tv_sec)*1000000+ts.tv_nsec/1000);
}

TimeStamp monotonic_now()
{
	timespec ts;
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return TimeStamp(static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000);
}

long sleep_millis(const TimeDelta &d)
{
	// Truncates toward zero: 1999 µs gives 1 ms.
	long double ratio = static_cast<long double>(d.raw())/msec.raw();
	return static_cast<long>(ratio);
}

void sleep(const TimeDelta &d)
{
	long ms = sleep_millis(d);
	if(ms<=0)
	{
		sched_yield();
		return;
	}

	// nanosleep writes the time left back into ts, so a retry after EINTR sleeps only the
	// remainder.
	timespec ts;
	ts.tv_sec = ms/1000;
	ts.tv_nsec = (ms%1000)*1000000;
	while(nanosleep(&ts, &ts)==-1 && errno==EINTR) ;
}

TimeDelta get_cpu_time()
{
	return zero;
}

} // namespace Time
} // namespace Kov

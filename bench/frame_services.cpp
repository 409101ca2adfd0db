// Cost of the services a frame uses several times: the clock, profiler
// guards, a timer tick with nothing due, and a short format string.
#include <chrono>
#include <cstdio>
#include <functional>

#include "kov/core/profiler.h"
#include "kov/core/profiling_scope.h"
#include "kov/core/time.h"
#include "kov/core/timer.h"
#include "kov/strings/format.h"

namespace {

// Each call goes through std::function, so the printed mean per call, elapsed nanoseconds over
// rounds, includes that indirection in every case.
void measure(const char *what, unsigned rounds, const std::function<void()> &f)
{
	auto start = std::chrono::steady_clock::now();
	for(unsigned i = 0; i<rounds; ++i)
		f();
	std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now()-start;
	std::printf("%-40s %10.1f ns\n", what, elapsed.count()/rounds);
}

} // namespace

int main()
{
	using namespace Kov;

	measure("Time::now", 1000000, [] { Time::now(); });

	Debug::Profiler profiler;
	profiler.set_period(100);
	profiler.add_scope("frame");
	profiler.add_scope("tick");
	measure("two nested profiling scopes", 1000000, [&profiler] {
		Debug::ProfilingScope frame(profiler, "frame");
		Debug::ProfilingScope tick(profiler, "tick");
	});

	Time::Timer timer;
	// Three timers set 100, 200 and 300 seconds ahead, so each tick has entries to look at but
	// none due; the next case compares against an empty timer.
	for(int i = 1; i<=3; ++i)
		timer.add(Time::sec*100*i);
	measure("Timer::tick(false), nothing due", 1000000, [&timer] { timer.tick(false); });

	Time::Timer empty;
	measure("Timer::tick(false), empty", 1000000, [&empty] { empty.tick(false); });

	// The formatted lengths are summed and decide the exit status, so the formatting's result is
	// used; the status is 1 only if every string came out empty.
	std::size_t length = 0;
	measure("FormatString \"Level %d of %d\"", 200000,
	        [&length] { length += (FormatString("Level %d of %d") % 3 % 12).str().size(); });
	return length ? 0 : 1;
}

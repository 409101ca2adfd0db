/*
 * Times one run on the monotonic clock. On destruction it adds its time to the parent's child
 * time, records the run, and makes the parent innermost again.
 */
#include "kov/core/profiling_scope.h"

#include "kov/core/time.h"

namespace Kov {
namespace Debug {

ProfilingScope::ProfilingScope(Profiler &p, const std::string &n):
	profiler(p),
	name(n),
	parent(profiler.enter(this)),
	start(Time::monotonic_now())
{ }

ProfilingScope::~ProfilingScope()
{
	Time::TimeDelta elapsed = Time::monotonic_now() - start;
	if(parent)
		parent->child_time += elapsed;
	profiler.record(name, parent ? parent->name : std::string(), elapsed, child_time);
	profiler.enter(parent);
}

} // namespace Debug
} // namespace Kov


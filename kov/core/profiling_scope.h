// Guard that measures one run of a profiler scope, from its construction to
// its destruction.  Guards of one profiler nest and must close in reverse
// order of opening.
#ifndef KOV_CORE_PROFILING_SCOPE_H_
#define KOV_CORE_PROFILING_SCOPE_H_

#include <string>

#include "kov/core/profiler.h"
#include "kov/core/time_delta.h"
#include "kov/core/time_stamp.h"

namespace Kov {
namespace Debug {

class ProfilingScope
{
private:
	Profiler &profiler;
	std::string name;
	ProfilingScope *parent;
	Time::TimeStamp start;
	Time::TimeDelta child_time;

public:
	ProfilingScope(Profiler &, const std::string &);
	ProfilingScope(const ProfilingScope &) = delete;
	ProfilingScope &operator=(const ProfilingScope &) = delete;
	~ProfilingScope();
};

} // namespace Debug
} // namespace Kov

#endif

/*
 * Keeps timing statistics per named scope, fed by ProfilingScope guards. enter swaps in the
 * innermost open guard, and record adds a finished run to its scope, creating the scope on first
 * use.
 */
#include "kov/core/profiler.h"

#include "kov/core/exception.h"

namespace Kov {
namespace Debug {

Profiler::Profiler():
	period(0),
	inner(nullptr)
{ }

void Profiler::set_period(unsigned p)
{
	if(p==period)
		return;

	period = p;
	for(auto &entry: scopes)
	{
		// Every history becomes period slots of zero.
		entry.second.history.assign(period, Time::zero);
		entry.second.hist_pos = 0;
	}
}

void Profiler::add_scope(const std::string &name)
{
	create_scope(name);
}

Profiler::ScopeInfo &Profiler::create_scope(const std::string &name)
{
	auto i = scopes.find(name);
	if(i!=scopes.end())
		return i->second;

	ScopeInfo &info = scopes[name];
	info.history.assign(period, Time::zero);
	return info;
}

const Profiler::ScopeInfo &Profiler::get_scope(const std::string &name) const
{
	auto i = scopes.find(name);
	if(i==scopes.end())
		throw KeyError("Unknown scope");
	return i->second;
}

ProfilingScope *Profiler::enter(ProfilingScope *s)
{
	ProfilingScope *previous = inner;
	inner = s;
	return previous;
}

void Profiler::record(const std::string &name, const std::string &parent, const Time::TimeDelta &time,
                      const Time::TimeDelta &child_time)
{
	ScopeInfo &info = create_scope(name);
	++info.calls;
	++info.called_from[parent];
	info.total_time += time;
	info.self_time += time-child_time;

	// calls was just raised, so it is at least 1 here and the mean is over every run.
	if(!period)
		info.avg_time = info.total_time/info.calls;
	else
	{
		// Moving average over a ring of the last period runs: the new run's share goes in and the
		// overwritten run's share comes out. With period 4, an 8 ms run replacing a 4 ms one
		// raises the average by 1 ms.
		info.avg_time += time/period-info.history[info.hist_pos]/period;
		info.history[info.hist_pos] = time;
		if(++info.hist_pos>=period)
			info.hist_pos -= period;
	}
}

} // namespace Debug
} // namespace Kov

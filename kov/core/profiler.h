// Timing statistics of named scopes of code: calls, total and self time, a
// moving average and the enclosing scopes they ran in.  ProfilingScope
// guards measure the runs.
#ifndef KOV_CORE_PROFILER_H_
#define KOV_CORE_PROFILER_H_

#include <map>
#include <string>
#include <vector>

#include "kov/core/time_delta.h"

namespace Kov {
namespace Debug {

class ProfilingScope;

class Profiler
{
public:
	struct ScopeInfo
	{
		unsigned calls = 0;
		Time::TimeDelta total_time;
		Time::TimeDelta self_time;
		Time::TimeDelta avg_time;
		std::vector<Time::TimeDelta> history;
		unsigned hist_pos = 0;
		// Keyed by the enclosing scope's name; "" for runs outside any.
		std::map<std::string, unsigned> called_from;
	};

private:
	// Runs in each scope's average; 0 averages over every run.
	unsigned period;
	std::map<std::string, ScopeInfo> scopes;
	ProfilingScope *inner;

public:
	Profiler();
	Profiler(const Profiler &) = delete;
	Profiler &operator=(const Profiler &) = delete;

	void set_period(unsigned);
	unsigned get_period() const { return period; }
	void add_scope(const std::string &);
	const ScopeInfo &get_scope(const std::string &) const;

	// Makes the guard the innermost open one; returns the one it replaces.
	ProfilingScope *enter(ProfilingScope *);
	void record(const std::string &scope, const std::string &parent, const Time::TimeDelta &time,
	            const Time::TimeDelta &child_time);

private:
	ScopeInfo &create_scope(const std::string &);
};

} // namespace Debug
} // namespace Kov

#endif

/*
 * Tests the per-scope statistics Profiler keeps: call counts, total and self time, averages and
 * caller counts. record() feeds timings directly, while ProfilingScope guards time real nested
 * scopes and report which scope called them. Without set_period the average is total divided by
 * calls. With a period, each scope keeps a history of that many samples, hist_pos is the slot the
 * next sample goes in, and the average is taken over the whole history.
 */
#include <gtest/gtest.h>

#include "kov/core/exception.h"
#include "kov/core/profiler.h"
#include "kov/core/profiling_scope.h"
#include "kov/core/time.h"

using Kov::Debug::Profiler;
using Kov::Debug::ProfilingScope;
using namespace Kov::Time;

TEST(Profiler, PlainAverage)
{
	Profiler p;
	// The arguments are scope name, caller name, total time and time spent in children; self time
	// is total minus children.
	p.record("frame", "", msec*10, zero);
	p.record("frame", "", msec*20, zero);
	const Profiler::ScopeInfo &info = p.get_scope("frame");
	EXPECT_EQ(2u, info.calls);
	EXPECT_EQ(msec*30, info.total_time);
	EXPECT_EQ(msec*15, info.avg_time);
}

TEST(Profiler, MovingAverage)
{
	Profiler p;
	p.set_period(4);
	p.add_scope("tick");
	p.record("tick", "", msec*8, zero);
	// The history starts as four zeros, so one 8 ms sample averages (8+0+0+0)/4 = 2 ms.
	EXPECT_EQ(msec*2, p.get_scope("tick").avg_time);
	for(int i = 0; i<3; ++i)
		p.record("tick", "", msec*8, zero);
	EXPECT_EQ(msec*8, p.get_scope("tick").avg_time);
	// The history is full of 8 ms samples, and the 4 ms one replaces the oldest: (4+8+8+8)/4 = 7
	// ms, with hist_pos wrapping to 1.
	p.record("tick", "", msec*4, zero);
	EXPECT_EQ(msec*7, p.get_scope("tick").avg_time);
	EXPECT_EQ(1u, p.get_scope("tick").hist_pos);

	// A scope first seen by record gets a history of the period.
	p.record("new", "tick", msec*4, zero);
	// A scope created by record also gets a four-slot history, so 4 ms averages to 1 ms.
	EXPECT_EQ(msec, p.get_scope("new").avg_time);
	EXPECT_EQ(4u, p.get_scope("new").history.size());
}

TEST(Profiler, SetPeriod)
{
	Profiler p;
	p.set_period(4);
	p.record("s", "", msec*8, zero);
	// Setting the same period again keeps the stored history and position.
	p.set_period(4);
	EXPECT_EQ(msec*8, p.get_scope("s").history[0]);
	EXPECT_EQ(1u, p.get_scope("s").hist_pos);

	// A different period replaces the history with zeros and resets the position.
	p.set_period(2);
	const Profiler::ScopeInfo &info = p.get_scope("s");
	EXPECT_EQ((std::vector<TimeDelta>{ zero, zero }), info.history);
	EXPECT_EQ(0u, info.hist_pos);
	EXPECT_EQ(msec*2, info.avg_time);
}

TEST(Profiler, NestedGuards)
{
	Profiler p;
	{
		ProfilingScope outer(p, "outer");
		{
			ProfilingScope inner(p, "inner");
			Kov::Time::sleep(msec);
		}
		// The sibling opens after inner has closed, so it counts as a second call of "inner" from
		// "outer".
		ProfilingScope sibling(p, "inner");
	}
	EXPECT_EQ(nullptr, p.enter(nullptr));

	const Profiler::ScopeInfo &outer = p.get_scope("outer");
	const Profiler::ScopeInfo &inner = p.get_scope("inner");
	EXPECT_EQ(1u, outer.calls);
	EXPECT_EQ(2u, inner.calls);
	EXPECT_EQ((std::map<std::string, unsigned>{ { "", 1 } }), outer.called_from);
	EXPECT_EQ((std::map<std::string, unsigned>{ { "outer", 2 } }), inner.called_from);
	EXPECT_GE(inner.total_time, msec);
	// outer's self time excludes the whole time of its child scopes.
	EXPECT_EQ(outer.total_time-inner.total_time, outer.self_time);
	EXPECT_EQ(inner.total_time, inner.self_time);
}

TEST(Profiler, SelfTimeOfRecordedRuns)
{
	Profiler p;
	p.record("outer", "", msec*10, msec*4);
	EXPECT_EQ(msec*6, p.get_scope("outer").self_time);
}

TEST(Profiler, UnknownScope)
{
	Profiler p;
	try
	{
		p.get_scope("nothing");
		ADD_FAILURE();
	}
	catch(const Kov::KeyError &e)
	{
		EXPECT_STREQ("Unknown scope", e.what());
	}
}

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "kov/core/time.h"
#include "kov/core/timer.h"

using namespace Kov::Time;

namespace {

// Connects a handler that logs the name and answers with result.
sigc::signal<bool> &log_slot(sigc::signal<bool> &signal, std::string &log, const std::string &name, bool result)
{
	signal.connect([&log, name, result] {
		log += name;
		return result;
	});
	return signal;
}

} // namespace

TEST(Timer, EmptyQueue)
{
	Timer timer;
	timer.tick(false);
	EXPECT_EQ(TimeStamp(), timer.get_next_timeout());
}

TEST(Timer, DueSlotsFireOnePerTickEarliestFirst)
{
	Timer timer;
	std::string log;
	TimeStamp t = monotonic_now();
	log_slot(timer.add(t-msec*2), log, "b", false);
	log_slot(timer.add(t-msec*3), log, "a", false);
	log_slot(timer.add(t-msec), log, "c", false);
	// Same timeout as "c": both fire, on successive ticks.
	log_slot(timer.add(t-msec), log, "d", false);
	log_slot(timer.add(sec*100), log, "later", false);

	timer.tick(false);
	EXPECT_EQ("a", log);
	timer.tick(false);
	EXPECT_EQ("ab", log);
	timer.tick(false);
	timer.tick(false);
	EXPECT_EQ("abcd", log);
	timer.tick(false);
	EXPECT_EQ("abcd", log);
	EXPECT_GT(timer.get_next_timeout(), monotonic_now() + sec * 99);
}

// Delays count on the monotonic clock: a step of the calendar clock (a time
// sync) would otherwise hold every slot back or fire them all at once.
TEST(Timer, DelaysCountOnTheMonotonicClock)
{
	Timer timer;
	TimeStamp before = monotonic_now();
	timer.add(sec * 100);
	TimeStamp after = monotonic_now();
	EXPECT_GE(timer.get_next_timeout(), before + sec * 100);
	EXPECT_LE(timer.get_next_timeout(), after + sec * 100);
}

TEST(Timer, RepeatingSlotCountsFromItsPreviousTimeout)
{
	Timer timer;
	std::string log;
	log_slot(timer.add(msec), log, "r", true);
	TimeStamp first = timer.get_next_timeout();
	Kov::Time::sleep(msec*4);

	// Fallen behind by several intervals, it fires on each tick.
	timer.tick(false);
	EXPECT_EQ(first+msec, timer.get_next_timeout());
	timer.tick(false);
	EXPECT_EQ("rr", log);
	EXPECT_EQ(first+msec*2, timer.get_next_timeout());
}

TEST(Timer, SlotEndsWhenHandlerSaysSoOrHasNone)
{
	Timer timer;
	std::string log;
	log_slot(timer.add(TimeStamp(1)), log, "once", true);
	timer.add(usec);
	log_slot(timer.add(usec), log, "stop", false);
	Kov::Time::sleep(msec);
	for(int i = 0; i<5; ++i)
		timer.tick(false);
	EXPECT_EQ("oncestop", log);
	EXPECT_EQ(TimeStamp(), timer.get_next_timeout());
}

TEST(Timer, HandlerMayAddAndCancel)
{
	Timer timer;
	std::string log;
	sigc::signal<bool> &self = timer.add(TimeStamp(1));
	self.connect([&] {
		log += "s";
		log_slot(timer.add(zero), log, "n", false);
		// Not queued while it fires, so this changes nothing.
		timer.cancel(self);
		return false;
	});
	timer.tick(false);
	EXPECT_EQ("s", log);
	timer.tick(false);
	EXPECT_EQ("sn", log);

	log_slot(timer.add(TimeStamp(1)), log, "x", false);
	sigc::signal<bool> &gone = log_slot(timer.add(TimeStamp(1)), log, "y", false);
	timer.cancel(gone);
	timer.tick(false);
	timer.tick(false);
	EXPECT_EQ("snx", log);
}

TEST(Timer, BlockingTickWaitsForAddsAndDueSlots)
{
	Timer timer;
	// No handler: connecting one after the add would race with the firing.
	std::thread adder([&timer] { timer.add(msec*2); });
	timer.tick(true);
	adder.join();
	EXPECT_EQ(TimeStamp(), timer.get_next_timeout());

	std::string log;
	log_slot(timer.add(msec*3), log, "b", false);
	timer.tick(true);
	EXPECT_EQ("b", log);
}

// Adds that have already fired leave signals behind; a blocking tick on the
// empty queue must still wait for an add made after it started.
TEST(Timer, BlockingTickOnEmptyQueueWaitsForTheNextAdd)
{
	Timer timer;
	timer.add(monotonic_now());
	timer.add(monotonic_now());
	timer.tick(false);
	timer.tick(false);
	ASSERT_EQ(TimeStamp(), timer.get_next_timeout());

	std::atomic<bool> returned(false);
	std::thread ticker([&] {
		timer.tick(true);
		returned = true;
	});
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	EXPECT_FALSE(returned);
	timer.add(monotonic_now());
	ticker.join();
	EXPECT_TRUE(returned);
	EXPECT_EQ(TimeStamp(), timer.get_next_timeout());
}

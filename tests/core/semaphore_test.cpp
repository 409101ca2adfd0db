/*
 * Tests the counting Semaphore. A signal made before a wait is remembered, up to max_count. wait
 * returns 1 when it takes a signal and 0 when its timeout runs out. broadcast wakes only threads
 * already waiting and leaves nothing stored.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kov/core/semaphore.h"

using Kov::Semaphore;
using namespace Kov::Time;

TEST(Semaphore, SignalBeforeWaitIsKept)
{
	Semaphore sem;
	// A signal that is counted returns 0.
	EXPECT_EQ(0, sem.signal());
	EXPECT_EQ(1, sem.wait());
	EXPECT_EQ(0, sem.signal());
	EXPECT_EQ(1, sem.wait(sec));
	// Each signal wakes one wait only.
	EXPECT_EQ(0, sem.wait(msec*2+usec*500));
}

TEST(Semaphore, CountIsBounded)
{
	Semaphore sem;
	for(unsigned i = 0; i<Semaphore::max_count; ++i)
		EXPECT_EQ(0, sem.signal());
	// With the count already at max_count, a further signal returns 1 and is not stored, so
	// exactly max_count waits succeed afterwards.
	EXPECT_EQ(1, sem.signal());
	for(unsigned i = 0; i<Semaphore::max_count; ++i)
		EXPECT_EQ(1, sem.wait(zero));
	EXPECT_EQ(0, sem.wait(zero));
}

TEST(Semaphore, WakesThreadsWithoutOuterLock)
{
	Semaphore sem;
	std::atomic<int> woken{ 0 };
	std::vector<std::thread> threads;
	for(int i = 0; i<3; ++i)
		threads.emplace_back([&] { woken += sem.wait(); });

	EXPECT_EQ(0, sem.signal());
	// The single signal must release exactly one waiter before broadcasts start.
	while(woken<1)
		std::this_thread::yield();
	// A broadcast wakes those waiting now; repeat until the late starters
	// have been inside a wait too.
	while(woken<3)
	{
		EXPECT_EQ(0, sem.broadcast());
		std::this_thread::yield();
	}
	for(std::thread &t: threads)
		t.join();
	EXPECT_EQ(3, woken);
}

TEST(Semaphore, BroadcastWithNobodyWaitingIsNotKept)
{
	Semaphore sem;
	// broadcast returns 0 even with no waiter.
	EXPECT_EQ(0, sem.broadcast());
	EXPECT_EQ(0, sem.wait(msec));
}

// A queue of timed signals fired from the application's frame.  A slot added
// with a delay repeats at that interval while its handler returns true; one
// added with a point in time fires once.  Its points in time are on the
// monotonic clock (Time::monotonic_now), so that a step of the calendar clock
// neither holds slots back nor fires them early.
#ifndef KOV_CORE_TIMER_H_
#define KOV_CORE_TIMER_H_

#include <map>

#include <sigc++/signal.h>

#include "kov/core/mutex.h"
#include "kov/core/semaphore.h"
#include "kov/core/time_delta.h"
#include "kov/core/time_stamp.h"

namespace Kov {
namespace Time {

class Timer
{
public:
	class Slot
	{
	private:
		sigc::signal<bool> signal;
		TimeDelta interval;
		TimeStamp timeout;

	public:
		Slot(const TimeDelta &);
		Slot(const TimeStamp &);

		sigc::signal<bool> &get_signal() { return signal; }
		const TimeStamp &get_timeout() const { return timeout; }

		// Moves a repeating slot on by its interval; false for a one-shot slot.
		bool increment();
	};

private:
	// Slots with equal timeouts fire in the order they were queued.
	std::multimap<TimeStamp, Slot *> slots;
	// Counts adds, so that a waiter can tell a fresh add from the signal of
	// one it has already seen.
	unsigned long adds = 0;
	Semaphore semaphore;
	mutable Mutex mutex;

public:
	Timer() = default;
	Timer(const Timer &) = delete;
	Timer &operator=(const Timer &) = delete;
	~Timer();

	sigc::signal<bool> &add(const TimeDelta &);
	sigc::signal<bool> &add(const TimeStamp &);
	void cancel(const sigc::signal<bool> &);

	// Fires at most one due slot.  With block set, waits until one is due; on
	// an empty queue, until a slot is added.
	void tick(bool block = true);

	TimeStamp get_next_timeout() const;

private:
	sigc::signal<bool> &queue(Slot *);
	void fire(Slot *);
};

} // namespace Time
} // namespace Kov

#endif

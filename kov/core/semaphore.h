// A counting wait object.  It carries its own lock, so callers need none, and
// a signal given while nobody waits is kept for the next wait.
#ifndef KOV_CORE_SEMAPHORE_H_
#define KOV_CORE_SEMAPHORE_H_

#include <condition_variable>
#include <mutex>

#include "kov/core/time_delta.h"

namespace Kov {

class Semaphore
{
public:
	// Pending signals beyond this are refused.
	static const unsigned max_count = 32;

private:
	std::mutex mutex;
	std::condition_variable cond;
	unsigned count;
	unsigned waiters;

public:
	Semaphore();
	Semaphore(const Semaphore &) = delete;
	Semaphore &operator=(const Semaphore &) = delete;

	// Return 1 when woken by a signal, 0 when the time ran out.
	int wait();
	int wait(const Time::TimeDelta &);

	// Return 0 on success, 1 when the count is already at its maximum.
	int signal();
	int broadcast();
};

} // namespace Kov

#endif

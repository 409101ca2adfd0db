#include "kov/core/semaphore.h"

#include <chrono>

namespace Kov {

Semaphore::Semaphore():
	count(0),
	waiters(0)
{ }

int Semaphore::wait()
{
	std::unique_lock<std::mutex> lock(mutex);
	++waiters;
	cond.wait(lock, [this] { return count>0; });
	--waiters;
	--count;
	return 1;
}

int Semaphore::wait(const Time::TimeDelta &timeout)
{
	// The clock's arithmetic would overflow on absurd timeouts; a decade is
	// forever here.
	if(timeout>Time::week*520)
		return wait();

	std::unique_lock<std::mutex> lock(mutex);
	++waiters;
	bool signalled = cond.wait_for(lock, std::chrono::microseconds(timeout.raw()), [this] { return count>0; });
	--waiters;
	if(!signalled)
		return 0;
	--count;
	return 1;
}

int Semaphore::signal()
{
	std::lock_guard<std::mutex> lock(mutex);
	if(count>=max_count)
		return 1;
	++count;
	cond.notify_one();
	return 0;
}

int Semaphore::broadcast()
{
	std::lock_guard<std::mutex> lock(mutex);
	// Enough pending signals for every thread now waiting, and no more.
	if(waiters>count)
	{
		if(waiters>max_count)
			return 1;
		count = waiters;
	}
	cond.notify_all();
	return 0;
}

} // namespace Kov

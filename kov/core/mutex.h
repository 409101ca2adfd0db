// A lock that the thread holding it may take again; used with
// std::lock_guard around shared queues.
#ifndef KOV_CORE_MUTEX_H_
#define KOV_CORE_MUTEX_H_

#include <mutex>

namespace Kov {

class Mutex
{
private:
	std::recursive_mutex mutex;

public:
	Mutex() = default;
	Mutex(const Mutex &) = delete;
	Mutex &operator=(const Mutex &) = delete;

	void lock() { mutex.lock(); }
	void unlock() { mutex.unlock(); }
};

} // namespace Kov

#endif

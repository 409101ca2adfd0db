#include "kov/core/timer.h"

#include <memory>
#include <mutex>

#include "kov/core/time.h"

namespace Kov {
namespace Time {

Timer::Slot::Slot(const TimeDelta &d):
	interval(d),
	timeout(monotonic_now() + d)
{ }

Timer::Slot::Slot(const TimeStamp &t):
	timeout(t)
{ }

bool Timer::Slot::increment()
{
	if(!interval)
		return false;
	timeout += interval;
	return true;
}


Timer::~Timer()
{
	for(const auto &entry: slots)
		delete entry.second;
}

sigc::signal<bool> &Timer::add(const TimeDelta &d)
{
	return queue(new Slot(d));
}

sigc::signal<bool> &Timer::add(const TimeStamp &t)
{
	return queue(new Slot(t));
}

sigc::signal<bool> &Timer::queue(Slot *slot)
{
	{
		std::lock_guard<Mutex> lock(mutex);
		slots.emplace(slot->get_timeout(), slot);
		++adds;
	}
	semaphore.signal();
	return slot->get_signal();
}

void Timer::cancel(const sigc::signal<bool> &signal)
{
	Slot *found = nullptr;
	{
		std::lock_guard<Mutex> lock(mutex);
		for(auto i = slots.begin(); i!=slots.end(); ++i)
			if(&i->second->get_signal()==&signal)
			{
				found = i->second;
				slots.erase(i);
				break;
			}
	}
	delete found;
}

void Timer::tick(bool block)
{
	bool waited_on_empty = false;
	while(true)
	{
		Slot *due = nullptr;
		bool empty = true;
		TimeStamp next;
		unsigned long seen;
		{
			std::lock_guard<Mutex> lock(mutex);
			seen = adds;
			if(!slots.empty())
			{
				empty = false;
				// Taken out under the lock, so that a cancel from another
				// thread cannot delete it between the look and the firing.
				auto first = slots.begin();
				if(first->first <= monotonic_now())
				{
					due = first->second;
					slots.erase(first);
				}
				else
					next = first->first;
			}
		}

		if(due)
		{
			fire(due);
			return;
		}
		if(!block || (empty && waited_on_empty))
			return;

		// Woken by an add or by the time running out, look again: an earlier
		// slot may have arrived, or the awaited one is due now.
		if(empty)
		{
			// Adds already looked at may have left their signals pending;
			// only one made since counts.
			while(true)
			{
				semaphore.wait();
				std::lock_guard<Mutex> lock(mutex);
				if(adds!=seen)
					break;
			}
			waited_on_empty = true;
		}
		else
			semaphore.wait(next - monotonic_now());
	}
}

void Timer::fire(Slot *slot)
{
	std::unique_ptr<Slot> owned(slot);
	if(slot->get_signal().emit() && slot->increment())
		queue(owned.release());
}

TimeStamp Timer::get_next_timeout() const
{
	std::lock_guard<Mutex> lock(mutex);
	if(slots.empty())
		return TimeStamp();
	return slots.begin()->first;
}

} // namespace Time
} // namespace Kov

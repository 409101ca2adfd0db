// The call stack an exception records when it is made.  This platform does
// not capture one, so every backtrace is empty.
#ifndef KOV_CORE_BACKTRACE_H_
#define KOV_CORE_BACKTRACE_H_

#include <list>
#include <ostream>
#include <string>

namespace Kov {
namespace Debug {

class Backtrace
{
public:
	struct StackFrame
	{
		void *address = nullptr;
		std::string file;
		std::string symbol;
	};

private:
	std::list<StackFrame> frames;

public:
	const std::list<StackFrame> &get_frames() const { return frames; }

	static Backtrace create();
};

std::ostream &operator<<(std::ostream &, const Backtrace &);

} // namespace Debug
} // namespace Kov

#endif

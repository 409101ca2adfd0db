/*
 * Makes backtraces and prints each frame on its own line as address, symbol and file.
 */
#include "kov/core/backtrace.h"

namespace Kov {
namespace Debug {

Backtrace Backtrace::create()
{
	// The result has no frames.
	return Backtrace();
}

std::ostream &operator<<(std::ostream &out, const Backtrace &bt)
{
	for(const Backtrace::StackFrame &f: bt.get_frames())
		out << f.address << " in " << f.symbol << " from " << f.file << '\n';
	return out;
}

} // namespace Debug
} // namespace Kov

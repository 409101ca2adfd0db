#include "kov/core/time_delta.h"

#include <iomanip>
#include <sstream>

namespace Kov {
namespace Time {

std::ostream &operator<<(std::ostream &out, const TimeDelta &td)
{
	// Built apart so that the caller's width and fill apply to the whole text.
	std::ostringstream ss;
	ss.fill('0');

	std::int64_t value = td.raw();
	// The absolute value as unsigned, so that the most negative count works too.
	std::uint64_t v = value;
	if(value<0)
	{
		ss << '-';
		v = -v;
	}

	if(v==0)
		ss << '0';
	else if(v<1000)
		ss << v << "\xC2\xB5s";
	else if(v<1000000)
	{
		ss << v/1000;
		if(v%1000)
			ss << '.' << std::setw(3) << v%1000;
		ss << "ms";
	}
	else
	{
		bool written = false;
		if(v>=static_cast<std::uint64_t>(day.raw()))
		{
			ss << v/day.raw();
			v %= day.raw();
			written = true;
		}
		if(v>=static_cast<std::uint64_t>(hour.raw()) || written)
		{
			if(written)
				ss << '-' << std::setw(2);
			ss << v/hour.raw();
			v %= hour.raw();
			written = true;
		}
		if(v>=static_cast<std::uint64_t>(min.raw()) || written)
		{
			if(written)
				ss << ':' << std::setw(2);
			ss << v/min.raw();
			v %= min.raw();
			written = true;
		}
		if(v>=static_cast<std::uint64_t>(sec.raw()) || written)
		{
			if(written)
				ss << ':' << std::setw(2);
			ss << v/sec.raw();
			v %= sec.raw();
		}
		if(v)
		{
			ss << '.';
			if(v%1000)
				ss << std::setw(6) << v;
			else
				ss << std::setw(3) << v/1000;
		}
		ss << 's';
	}

	return out << ss.str();
}

} // namespace Time
} // namespace Kov

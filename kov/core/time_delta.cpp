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
		// Days, then the clock; a unit once written pads those after it.
		static const struct
		{
			TimeDelta unit;
			char separator;
		} fields[] = { { day, 0 }, { hour, '-' }, { min, ':' }, { sec, ':' } };
		bool written = false;
		for(const auto &f: fields)
		{
			std::uint64_t unit = f.unit.raw();
			if(v>=unit || written)
			{
				if(written)
					ss << f.separator << std::setw(2);
				ss << v/unit;
				v %= unit;
				written = true;
			}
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

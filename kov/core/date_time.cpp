#include "kov/core/date_time.h"

#include <iomanip>
#include <sstream>

#include "kov/core/exception.h"
#include "kov/core/time.h"

namespace Kov {
namespace Time {

namespace {

std::int64_t floor_div(std::int64_t a, std::int64_t b)
{
	return a/b-(a%b<0);
}

// Days from 1970-01-01 to the given date.  A month out of 1 to 12 carries
// into the year, and mday counts on from the first of the month, so fields
// given out of range land on the date they count to.
std::int64_t days_from_civil(std::int64_t y, std::int64_t m, std::int64_t d)
{
	y += floor_div(m-1, 12);
	m -= floor_div(m-1, 12)*12;

	// Years counted from March, so that the leap day ends the year.
	if(m<=2)
		--y;
	std::int64_t era = floor_div(y, 400);
	std::int64_t year_of_era = y-era*400;
	std::int64_t day_of_year = (153*(m>2 ? m-3 : m+9)+2)/5+d-1;
	std::int64_t day_of_era = year_of_era*365+year_of_era/4-year_of_era/100+day_of_year;
	return era*146097+day_of_era-719468;
}

void civil_from_days(std::int64_t days, std::int64_t &y, unsigned &m, unsigned &d)
{
	days += 719468;
	std::int64_t era = floor_div(days, 146097);
	std::int64_t day_of_era = days-era*146097;
	std::int64_t year_of_era = (day_of_era-day_of_era/1460+day_of_era/36524-day_of_era/146096)/365;
	std::int64_t day_of_year = day_of_era-(365*year_of_era+year_of_era/4-year_of_era/100);
	std::int64_t month_from_march = (5*day_of_year+2)/153;
	d = day_of_year-(153*month_from_march+2)/5+1;
	m = (month_from_march<10 ? month_from_march+3 : month_from_march-9);
	y = year_of_era+era*400+(m<=2);
}

} // namespace

DateTime::DateTime(const TimeStamp &ts):
	DateTime(1970, 1, 1)
{
	add(ts.raw());
}

DateTime::DateTime(std::int32_t y, std::uint8_t m, std::uint8_t d):
	DateTime(y, m, d, 0, 0, 0, 0)
{ }

DateTime::DateTime(std::int32_t y, std::uint8_t m, std::uint8_t d, std::uint8_t h, std::uint8_t n,
	std::uint8_t s):
	DateTime(y, m, d, h, n, s, 0)
{ }

DateTime::DateTime(std::int32_t y, std::uint8_t m, std::uint8_t d, std::uint8_t h, std::uint8_t n,
	std::uint8_t s, std::uint32_t u):
	year(y),
	month(m),
	mday(d),
	hour(h),
	minute(n),
	second(s),
	usec(u)
{ }

int DateTime::cmp(const DateTime &other) const
{
	if(year!=other.year)
		return year<other.year ? -1 : 1;
	const unsigned mine[] = { month, mday, hour, minute, second, usec };
	const unsigned theirs[] = { other.month, other.mday, other.hour, other.minute, other.second, other.usec };
	for(unsigned i = 0; i<6; ++i)
		if(mine[i]!=theirs[i])
			return mine[i]<theirs[i] ? -1 : 1;
	return 0;
}

void DateTime::add(std::int64_t v)
{
	const std::int64_t usecs_per_day = day.raw();
	std::int64_t days = v/usecs_per_day;
	std::int64_t rest = v%usecs_per_day;
	if(rest<0)
	{
		rest += usecs_per_day;
		--days;
	}

	// Carried in full width, so that fields given out of range cannot wrap.
	std::uint64_t u = usec+rest%sec.raw();
	std::uint64_t s = second+(rest/sec.raw())%60+u/1000000;
	std::uint64_t n = minute+(rest/min.raw())%60+s/60;
	std::uint64_t h = hour+(rest/Time::hour.raw())%24+n/60;
	usec = u%1000000;
	second = s%60;
	minute = n%60;
	hour = h%24;

	add_days(days+h/24);
}

void DateTime::add_days(std::int64_t n)
{
	std::int64_t y;
	unsigned m, d;
	civil_from_days(days_from_civil(year, month, mday)+n, y, m, d);
	year = y;
	month = m;
	mday = d;
}

TimeStamp DateTime::to_timestamp() const
{
	if(year>293641 || year<-289701)
		throw Exception("DateTime is not representable as a TimeStamp");

	// Within these years even fields given out of range stay far from the
	// limits of 64 bits.
	std::int64_t days = days_from_civil(year, month, mday);
	return TimeStamp(days*day.raw()+hour*Time::hour.raw()+minute*min.raw()+second*sec.raw()+usec);
}

std::string DateTime::format(const std::string &fmt) const
{
	std::ostringstream ss;
	ss.fill('0');
	for(auto i = fmt.begin(); i!=fmt.end(); ++i)
	{
		if(*i!='%')
		{
			ss << *i;
			continue;
		}
		if(++i==fmt.end())
			break;

		switch(*i)
		{
		case '%': ss << '%'; break;
		case 'Y': ss << year; break;
		case 'y': ss << std::setw(2) << year%100; break;
		case 'm': ss << std::setw(2) << unsigned(month); break;
		case 'd': ss << std::setw(2) << unsigned(mday); break;
		case 'H': ss << std::setw(2) << unsigned(hour); break;
		case 'I': ss << std::setw(2) << hour%12; break;
		case 'p': ss << (hour>11 ? "PM" : "AM"); break;
		case 'M': ss << std::setw(2) << unsigned(minute); break;
		case 'S': ss << std::setw(2) << unsigned(second); break;
		default: break;
		}
	}
	return ss.str();
}


std::string format_now(const std::string &fmt)
{
	return DateTime(now()).format(fmt);
}

} // namespace Time
} // namespace Kov

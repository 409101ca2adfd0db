// A signed duration in whole microseconds, and the named units.
#ifndef KOV_CORE_TIME_DELTA_H_
#define KOV_CORE_TIME_DELTA_H_

#include <cstdint>
#include <ostream>
#include <type_traits>

namespace Kov {
namespace Time {

class TimeDelta
{
private:
	// Signed count of microseconds; every operator works on it directly, with no range check.
	std::int64_t usec;

public:
	constexpr TimeDelta(): usec(0) { }
	// explicit, so a plain integer never converts to a duration without being asked.
	explicit constexpr TimeDelta(std::int64_t u): usec(u) { }

	constexpr std::int64_t raw() const { return usec; }

	constexpr TimeDelta operator+(const TimeDelta &t) const { return TimeDelta(usec+t.usec); }
	TimeDelta &operator+=(const TimeDelta &t) { usec += t.usec; return *this; }
	constexpr TimeDelta operator-(const TimeDelta &t) const { return TimeDelta(usec-t.usec); }
	TimeDelta &operator-=(const TimeDelta &t) { usec -= t.usec; return *this; }
	constexpr TimeDelta operator-() const { return TimeDelta(-usec); }

	// Only numbers scale a duration: a product of two durations has no
	// meaning, and must not compile.
	template<typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
	constexpr TimeDelta operator*(T a) const { return TimeDelta(static_cast<std::int64_t>(usec*a)); }
	// Scaling by a floating value truncates toward zero: 1001 µs times 0.5 gives 500 µs.
	template<typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
	TimeDelta &operator*=(T a) { usec = static_cast<std::int64_t>(usec*a); return *this; }

	// Integer divisors pass through divisor, so the division is signed and truncates toward zero:
	// -7 µs / 2 gives -3 µs. Floating divisors divide in floating point before the quotient is
	// truncated.
	template<typename T>
	constexpr TimeDelta operator/(T a) const { return TimeDelta(static_cast<std::int64_t>(usec/divisor(a))); }
	template<typename T>
	TimeDelta &operator/=(T a) { usec = static_cast<std::int64_t>(usec/divisor(a)); return *this; }

	// Ratio of two durations as a plain number: 1500 µs / 1000 µs gives 1.5.
	constexpr double operator/(const TimeDelta &t) const { return static_cast<double>(usec)/t.usec; }

	constexpr bool operator<(const TimeDelta &t) const { return usec<t.usec; }
	constexpr bool operator>(const TimeDelta &t) const { return usec>t.usec; }
	constexpr bool operator<=(const TimeDelta &t) const { return usec<=t.usec; }
	constexpr bool operator>=(const TimeDelta &t) const { return usec>=t.usec; }
	constexpr bool operator==(const TimeDelta &t) const { return usec==t.usec; }
	constexpr bool operator!=(const TimeDelta &t) const { return usec!=t.usec; }

	// explicit, so a duration tests true in a condition when nonzero but never enters arithmetic
	// as 0 or 1.
	explicit constexpr operator bool() const { return usec!=0; }

private:
	// An unsigned 64-bit count would make the division unsigned and turn a
	// negative duration into a huge one.
	template<typename T>
	static constexpr auto divisor(T a)
	{
		// A uint64_t 2 becomes int64_t 2, so -10 µs divides to -5 µs.
		if constexpr(std::is_integral_v<T>)
			return static_cast<std::int64_t>(a);
		else
			return a;
	}
};

// Lets the number come first, as in 2*sec, by forwarding to the member operator.
template<typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
constexpr TimeDelta operator*(T a, const TimeDelta &t) { return t*a; }

// Each unit is built from the one before, so min is 60000000 µs and day is 86400000000 µs.
inline constexpr TimeDelta zero(0);
inline constexpr TimeDelta usec(1);
inline constexpr TimeDelta msec(1000);
inline constexpr TimeDelta sec(1000000);
inline constexpr TimeDelta min(60*sec.raw());
inline constexpr TimeDelta hour(60*min.raw());
inline constexpr TimeDelta day(24*hour.raw());
inline constexpr TimeDelta week(7*day.raw());

// Writes the largest fitting unit: 1500 µs prints as 1.500ms, and 90 s prints as 1:30s.
std::ostream &operator<<(std::ostream &, const TimeDelta &);

} // namespace Time
} // namespace Kov

#endif

// Converts a float or double to an integer type by truncation, first clamped
// to the type's range: widths and positions computed from skins, fonts and
// layouts can exceed any integer, and converting such a value is undefined.
#ifndef KOV_GLTK_CLAMPED_CAST_H_
#define KOV_GLTK_CLAMPED_CAST_H_

#include <limits>
#include <type_traits>

namespace Kov {
namespace GLtk {

// NaN gives 0.
template <typename T>
T clamped_cast(double v)
{
	static_assert(std::is_integral<T>::value, "clamped_cast converts to integers");
	typedef std::numeric_limits<T> Limits;
	if(v != v)
		return 0;
	// The upper bound of a 64-bit type rounds up to a power of two as a
	// double, hence >=; every lower bound is exact.
	if(v >= static_cast<double>(Limits::max()))
		return Limits::max();
	if(v <= static_cast<double>(Limits::min()))
		return Limits::min();
	return static_cast<T>(v);
}

} // namespace GLtk
} // namespace Kov

#endif

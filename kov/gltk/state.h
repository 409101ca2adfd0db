// The bits of a widget's state; a style part keeps one graphic for each of
// their 16 combinations.
#ifndef KOV_GLTK_STATE_H_
#define KOV_GLTK_STATE_H_

#include <istream>

namespace Kov {
namespace GLtk {

enum State : unsigned
{
	NORMAL = 0,
	HOVER = 1,
	ACTIVE = 2,
	FOCUS = 4,
	DISABLED = 8
};

inline State operator|(State a, State b)
{
	return static_cast<State>(static_cast<unsigned>(a) | b);
}
inline State operator&(State a, State b)
{
	return static_cast<State>(static_cast<unsigned>(a) & b);
}
inline State operator~(State a)
{
	return static_cast<State>(~static_cast<unsigned>(a));
}

// Words joined by '_', such as HOVER_ACTIVE; an unknown word fails the stream.
std::istream &operator>>(std::istream &, State &);

} // namespace GLtk
} // namespace Kov

#endif

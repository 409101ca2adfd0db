/*
 * Parses one word into the OR of its underscore-separated state names.
 */
#include "kov/gltk/state.h"

#include <string>

namespace Kov {
namespace GLtk {

std::istream &operator>>(std::istream &in, State &state)
{
	std::string word;
	in >> word;
	// An empty word fails with NORMAL, while a bad piece fails with the bits of the pieces before
	// it.
	state = NORMAL;
	if(word.empty())
	{
		in.setstate(std::ios_base::failbit);
		return in;
	}

	std::string::size_type start = 0;
	while(true)
	{
		std::string::size_type end = word.find('_', start);
		// NORMAL adds no bit, so NORMAL_HOVER reads as HOVER. An empty piece, as from a doubled or
		// trailing '_', fails.
		std::string piece = word.substr(start, end == std::string::npos ? std::string::npos : end - start);
		if(piece == "HOVER")
			state = state | HOVER;
		else if(piece == "ACTIVE")
			state = state | ACTIVE;
		else if(piece == "FOCUS")
			state = state | FOCUS;
		else if(piece == "DISABLED")
			state = state | DISABLED;
		else if(piece != "NORMAL")
		{
			in.setstate(std::ios_base::failbit);
			return in;
		}
		if(end == std::string::npos)
			return in;
		start = end + 1;
	}
}

} // namespace GLtk
} // namespace Kov

// Reading an OpenGL enumeration from its data-file word.
#ifndef KOV_GL_ENUM_WORD_H_
#define KOV_GL_ENUM_WORD_H_

#include <cstddef>
#include <istream>
#include <string>

namespace Kov {
namespace GL {

template<typename T>
struct EnumWord
{
	const char *word;
	T value;
};

// Reads one word; one that is not in the table (case counts) sets failbit and
// leaves the value unchanged.
template<typename T, std::size_t N>
std::istream &read_enum_word(std::istream &in, T &value, const EnumWord<T> (&words)[N])
{
	std::string word;
	if(!(in >> word))
		return in;
	for(const EnumWord<T> &w: words)
		if(word==w.word)
		{
			value = w.value;
			return in;
		}
	in.setstate(std::ios_base::failbit);
	return in;
}

} // namespace GL
} // namespace Kov

#endif

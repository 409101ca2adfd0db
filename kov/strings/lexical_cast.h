// Conversion of values to text and of whole texts to values through the
// standard string streams.
#ifndef KOV_STRINGS_LEXICAL_CAST_H_
#define KOV_STRINGS_LEXICAL_CAST_H_

#include <sstream>
#include <string>

#include "kov/core/exception.h"
#include "kov/strings/format_spec.h"

namespace Kov {

class LexicalError: public Exception
{
public:
	explicit LexicalError(const std::string &t): Exception(t) { }
	~LexicalError() throw() override { }
};

namespace Internal {

template<typename T>
void write_lexical(std::ostream &out, const T &value)
{
	out << value;
}

// A null C string writes nothing.
inline void write_lexical(std::ostream &out, const char *value)
{
	if(value)
		out << value;
}

inline void write_lexical(std::ostream &out, char *value)
{
	write_lexical(out, static_cast<const char *>(value));
}

} // namespace Internal

template<typename T>
std::string lexical_cast(const T &value, const FormatSpec &spec)
{
	std::ostringstream ss;
	spec.apply(ss);
	Internal::write_lexical(ss, value);
	return ss.str();
}

template<typename T>
std::string lexical_cast(const T &value)
{
	return lexical_cast(value, FormatSpec());
}

// Reads the whole text as one value; blanks and trailing characters fail.
template<typename T>
T lexical_cast(const std::string &text)
{
	std::istringstream ss(text);
	ss.unsetf(std::ios_base::skipws);
	T value;
	ss >> value;
	if(ss.fail() || !ss.eof())
		throw LexicalError("Conversion failure");
	return value;
}

} // namespace Kov

#endif

// Type-safe printf: a format text fed one argument per conversion with '%';
// each argument is written by lexical_cast, so its own type decides its form.
#ifndef KOV_STRINGS_FORMAT_H_
#define KOV_STRINGS_FORMAT_H_

#include <string>

#include "kov/strings/format_spec.h"
#include "kov/strings/lexical_cast.h"

namespace Kov {

class FormatString
{
private:
	std::string fmt;
	std::string::size_type pos;
	std::string result;

public:
	FormatString(const std::string &);

	template<typename T>
	FormatString &operator%(const T &arg)
	{
		result += lexical_cast(arg, get_conversion());
		advance();
		return *this;
	}

	const std::string &str() const;

private:
	// Copies literal text up to the next conversion, which it leaves pos on.
	void advance();
	FormatSpec get_conversion();
};

} // namespace Kov

#endif

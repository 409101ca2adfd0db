/*
 * Builds the text as arguments arrive: the constructor and each operator% copy literal text up to
 * the next conversion, each argument is formatted by the spec read at pos, and str() refuses while
 * a conversion still waits.
 */
#include "kov/strings/format.h"

#include "kov/core/exception.h"

namespace Kov {

FormatString::FormatString(const std::string &f):
	fmt(f),
	pos(0)
{
	advance();
}

const std::string &FormatString::str() const
{
	if(pos!=fmt.size())
		throw Exception("Too few arguments for format");
	return result;
}

void FormatString::advance()
{
	while(pos<fmt.size())
	{
		char c = fmt[pos];
		if(c!='%')
		{
			result += c;
			++pos;
			continue;
		}

		++pos;
		if(pos==fmt.size())
			throw Exception("Malformed format string");
		if(fmt[pos]!='%')
			return;
		result += '%';
		++pos;
	}
}

FormatSpec FormatString::get_conversion()
{
	if(pos==fmt.size())
		throw Exception("Too many arguments for format");

	std::string::size_type end = pos;
	for(; end<fmt.size(); ++end)
	{
		char c = fmt[end];
		if((c>='a' && c<='z') || (c>='A' && c<='Z'))
			break;
	}
	if(end==fmt.size())
		throw Exception("Malformed format string");

	// The spec runs from after '%' through the first letter, so "x=%5d%%" yields "5d" here, and
	// advance then turns the "%%" into one '%'.
	std::string text = fmt.substr(pos, end+1-pos);
	pos = end+1;
	return FormatSpec(text.c_str());
}

} // namespace Kov

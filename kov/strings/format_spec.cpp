/*
 * Turns one printf-style conversion into stream settings. parse starts from the plain
 * constructor's defaults and overwrites fields as the text asks; apply then sets a stream's flags,
 * fill, width and precision from them.
 */
#include "kov/strings/format_spec.h"

#include <climits>

#include "kov/core/exception.h"

namespace Kov {

namespace {

// Adds one decimal digit; an absurdly long number is a bad specifier rather
// than an overflow.
int add_digit(int value, char c)
{
	int digit = c-'0';
	// Checks before multiplying: with a 32-bit int, value 214748364 and digit 8 give
	// (2147483647-8)/10 = 214748363, so it throws, while digit 7 still yields 2147483647 exactly.
	if(value>(INT_MAX-digit)/10)
		throw InvalidParameterValue("Invalid conversion specifier");
	return value*10+digit;
}

bool is_digit(char c)
{
	return c>='0' && c<='9';
}

} // namespace

FormatSpec::FormatSpec():
	width(0),
	precision(6),
	showpos(false),
	fill(' '),
	base(DEC),
	showbase(false),
	float_mode(GENERAL),
	showpoint(false),
	align(RIGHT),
	uppercase(false)
{ }

FormatSpec::FormatSpec(const char *s):
	FormatSpec()
{
	parse(s);
}

void FormatSpec::parse(const char *s)
{
	if(!s)
		throw InvalidParameterValue("Invalid conversion specifier");

	if(*s=='%')
		++s;

	// Flags may repeat and come in any order; '0' is taken here as a flag before the width, so
	// "%05d" is fill '0' with width 5.
	for(;; ++s)
	{
		if(*s=='#')
		{
			showbase = true;
			showpoint = true;
		}
		else if(*s=='0')
			fill = '0';
		else if(*s=='-')
			align = LEFT;
		else if(*s=='+')
			showpos = true;
		else
			break;
	}

	width = 0;
	for(; is_digit(*s); ++s)
		width = add_digit(width, *s);

	if(*s=='.')
	{
		++s;
		// A '.' with no digits, as in "%.f", means precision 0 rather than the default 6.
		precision = 0;
		for(; is_digit(*s); ++s)
			precision = add_digit(precision, *s);
	}

	switch(*s)
	{
	case 'd':
	case 'i':
	case 'u':
	case 'c':
	case 's':
		break;
	case 'X':
		uppercase = true;
		base = HEX;
		break;
	case 'x':
		base = HEX;
		break;
	case 'o':
		base = OCT;
		break;
	case 'p':
		base = HEX;
		showbase = true;
		break;
	case 'E':
		uppercase = true;
		float_mode = SCIENTIFIC;
		break;
	case 'e':
		float_mode = SCIENTIFIC;
		break;
	case 'F':
		uppercase = true;
		float_mode = FIXED;
		break;
	case 'f':
		float_mode = FIXED;
		break;
	case 'G':
		uppercase = true;
		float_mode = GENERAL;
		break;
	case 'g':
		float_mode = GENERAL;
		break;
	default:
		throw InvalidParameterValue("Invalid conversion specifier");
	}

	if(*++s)
		throw InvalidParameterValue("Extra characters in conversion specification");
}

void FormatSpec::apply(std::ostream &out) const
{
	std::ios_base::fmtflags flags = std::ios_base::fmtflags();
	if(showpos)
		flags |= std::ios_base::showpos;
	if(uppercase)
		flags |= std::ios_base::uppercase;
	if(showpoint)
		flags |= std::ios_base::showpoint;
	if(showbase)
		flags |= std::ios_base::showbase;

	// A '0' fill wins over '-': internal puts the zeros between the sign or base and the digits,
	// so -42 under "%06d" becomes "-00042".
	if(fill=='0')
		flags |= std::ios_base::internal;
	else if(align==LEFT)
		flags |= std::ios_base::left;
	else
		flags |= std::ios_base::right;

	if(float_mode==FIXED)
		flags |= std::ios_base::fixed;
	else if(float_mode==SCIENTIFIC)
		flags |= std::ios_base::scientific;

	if(base==HEX)
		flags |= std::ios_base::hex;
	else if(base==OCT)
		flags |= std::ios_base::oct;
	else
		flags |= std::ios_base::dec;

	// This replaces every flag the stream had; the width counts only for the next value written.
	out.flags(flags);
	out.fill(static_cast<char>(fill&0xFF));
	out.width(width);
	out.precision(precision);
}

} // namespace Kov

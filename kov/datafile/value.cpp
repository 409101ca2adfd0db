/*
 * Converts a Value's text to the type asked for, only on demand, after first checking its type
 * tag: a wrong tag throws TypeError, while text that cannot be read or is out of range throws
 * Exception. Integers are read by hand (sign, decimal or "0x" hexadecimal, with overflow checks)
 * and then narrowed to the range of the target type. Reals, booleans and enumeration words go
 * through one stream extraction, except hexadecimal integers, which the integer reader converts
 * first.
 */
#include "kov/datafile/value.h"

#include <climits>

namespace Kov {
namespace DataFile {

namespace {

bool is_space(char c)
{
	// Covers the space and the control characters from tab to carriage return.
	return c==' ' || (c>='\t' && c<='\r');
}

int digit_value(char c)
{
	if(c>='0' && c<='9')
		return c-'0';
	if(c>='a' && c<='f')
		return c-'a'+10;
	if(c>='A' && c<='F')
		return c-'A'+10;
	// Above any base in use, so a non-digit stops both the decimal and the hexadecimal loops.
	return 99;
}

// Where the number starts and whether it is written in hexadecimal.
// The text ends with a null.
const char *skip_to_number(const char *p, bool &negative, bool &hex)
{
	while(is_space(*p))
		++p;
	negative = (*p=='-');
	if(*p=='-' || *p=='+')
		++p;
	hex = (p[0]=='0' && p[1]=='x');
	return p;
}

long long read_integer(const Value &value, long long min, long long max)
{
	if(value.type!=Value::INTEGER)
		throw TypeError("Type mismatch");
	long long result;
	if(!Value::parse_integer(value.text, result) || result<min || result>max)
		throw Exception("Invalid value");
	return result;
}

template<typename T>
T read_real(const Value &value)
{
	if(value.type!=Value::INTEGER && value.type!=Value::FLOAT)
		throw TypeError("Type mismatch");
	if(value.type==Value::INTEGER)
	{
		bool negative, hex;
		skip_to_number(value.text.c_str(), negative, hex);
		// Decimal integers read fine as reals; only the prefix needs help.
		if(hex)
		{
			long long result;
			if(!Value::parse_integer(value.text, result))
				throw Exception("Invalid value");
			// The 64-bit integer is converted to T, so integers beyond the precision of T come out
			// rounded.
			return static_cast<T>(result);
		}
	}
	return Internal::read_stream<T>(value.text);
}

bool parse_integer_text(const char *text, long long &result)
{
	bool negative, hex;
	const char *p = skip_to_number(text, negative, hex);
	unsigned base = 10;
	if(hex)
	{
		// "0x" alone is the zero in front of the x.
		base = 16;
		p += 2;
	}
	else if(digit_value(*p)>=10)
		return false;

	unsigned long long magnitude = 0;
	for(; digit_value(*p)<static_cast<int>(base); ++p)
	{
		unsigned d = digit_value(*p);
		// Checked before multiplying so the unsigned value cannot wrap round; in base 10 a
		// magnitude above 1844674407370955161 already fails.
		if(magnitude>(ULLONG_MAX-d)/base)
			return false;
		magnitude = magnitude*base+d;
	}

	const unsigned long long limit = static_cast<unsigned long long>(LLONG_MAX);
	if(negative)
	{
		// The magnitude of LLONG_MIN is one more than LLONG_MAX and cannot be negated as a long
		// long, so "-9223372036854775808" gets LLONG_MIN directly.
		if(magnitude>limit+1)
			return false;
		result = (magnitude==limit+1 ? LLONG_MIN : -static_cast<long long>(magnitude));
	}
	else
	{
		if(magnitude>limit)
			return false;
		result = static_cast<long long>(magnitude);
	}
	return true;
}

} // namespace

bool Value::parse_integer(const std::string &text, long long &result)
{
	return parse_integer_text(text.c_str(), result);
}

bool Value::parse_integer(const Text &text, long long &result)
{
	return parse_integer_text(text.c_str(), result);
}

namespace Internal {

const Text &ValueReader<std::string>::read(const Value &value)
{
	if(value.type!=Value::STRING)
		throw TypeError("Type mismatch");
	return value.text;
}

bool ValueReader<bool>::read(const Value &value)
{
	if(value.type!=Value::BOOLEAN)
		throw TypeError("Type mismatch");
	return read_stream<bool>(value.text);
}

int ValueReader<int>::read(const Value &value)
{
	return read_integer(value, INT_MIN, INT_MAX);
}

unsigned ValueReader<unsigned>::read(const Value &value)
{
	// A negative text is refused rather than wrapped round.
	return read_integer(value, 0, UINT_MAX);
}

long long ValueReader<long long>::read(const Value &value)
{
	return read_integer(value, LLONG_MIN, LLONG_MAX);
}

float ValueReader<float>::read(const Value &value)
{
	return read_real<float>(value);
}

double ValueReader<double>::read(const Value &value)
{
	return read_real<double>(value);
}

} // namespace Internal

} // namespace DataFile
} // namespace Kov

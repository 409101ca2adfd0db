// One argument of a data-file statement: a type tag and the value as text.
// Nothing is converted while reading; get<T>() converts on demand.
#ifndef KOV_DATAFILE_VALUE_H_
#define KOV_DATAFILE_VALUE_H_

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "kov/core/exception.h"
#include "kov/datafile/text.h"
#include "kov/datafile/type_error.h"

namespace Kov {
namespace DataFile {

class Value;

namespace Internal {

// get<std::string>() hands out the text itself, which converts to a
// std::string; every other type by value.
template<typename T>
struct ValueResult
{
	typedef T Type;
};

template<>
struct ValueResult<std::string>
{
	typedef const Text &Type;
};

// Enumeration words and any other type with a text extraction.
template<typename T>
struct ValueReader
{
	static T read(const Value &);
};

template<>
struct ValueReader<std::string>
{
	static const Text &read(const Value &);
};

template<>
struct ValueReader<bool>
{
	static bool read(const Value &);
};

template<>
struct ValueReader<int>
{
	static int read(const Value &);
};

template<>
struct ValueReader<unsigned>
{
	static unsigned read(const Value &);
};

template<>
struct ValueReader<long long>
{
	static long long read(const Value &);
};

template<>
struct ValueReader<float>
{
	static float read(const Value &);
};

template<>
struct ValueReader<double>
{
	static double read(const Value &);
};

} // namespace Internal

class Value
{
public:
	enum Tag
	{
		INTEGER = 0,
		FLOAT = 1,
		STRING = 2,
		BOOLEAN = 3,
		ENUM = 4
	};

	int type;
	Text text;

	Value(int t, const std::string &x): type(t), text(x) { }
	Value(int t, const char *x): type(t), text(x) { }
	Value(int t, Text x): type(t), text(std::move(x)) { }

	template<typename T>
	typename Internal::ValueResult<T>::Type get() const { return Internal::ValueReader<T>::read(*this); }

	// Reads an integer token's text as written: an optional sign, then decimal
	// digits, or "0x" and hexadecimal digits.  Characters after the number are
	// not looked at.  Returns false when no number can be read or it does not
	// fit 64 bits.
	static bool parse_integer(const std::string &, long long &);
	static bool parse_integer(const Text &, long long &);
};

namespace Internal {

// One formatted extraction with the stream's default settings.
template<typename T>
T read_stream(const std::string &text)
{
	std::istringstream ss(text);
	T result{};
	ss >> result;
	if(ss.fail())
		throw Exception("Invalid value");
	return result;
}

template<typename T>
T ValueReader<T>::read(const Value &value)
{
	// Numbers have readers of their own; only those above exist.
	static_assert(!std::is_arithmetic<T>::value, "no conversion of a data-file value to this number type");
	if(value.type!=Value::ENUM)
		throw TypeError("Type mismatch");
	return read_stream<T>(value.text);
}

} // namespace Internal

} // namespace DataFile
} // namespace Kov

#endif

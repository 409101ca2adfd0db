/*
 * Checks Value's typed reads, Statement construction and location text, and deep copying. Each
 * read case builds a Value from a numeric tag and text, reads it through a reader from as<T>(),
 * and compares the printed result or the thrown message. "Type mismatch" comes as a TypeError and
 * "Invalid value" as a plain Exception.
 */
#include <gtest/gtest.h>

#include <functional>

#include "helpers.h"
#include "kov/datafile/statement.h"
#include "kov/datafile/type_error.h"
#include "kov/datafile/value.h"

using namespace Kov;
using namespace Kov::DataFile;
using namespace DataFileTest;

namespace {

// The reader calls get<T>() and prints the result through an ostringstream, so every case compares
// a string; bools print as 1 or 0, and Filter LINEAR prints as 1.
template<typename T>
std::function<std::string(const Value &)> as()
{
	return [](const Value &v) {
		std::ostringstream ss;
		ss << v.get<T>();
		return ss.str();
	};
}

struct GetCase
{
	int tag;
	const char *text;
	std::function<std::string(const Value &)> read;
	const char *expected;  // the value written out, or the error's message
};

} // namespace

TEST(Value, TypedReads)
{
	// Ranges are exact: 2147483648 is one past the largest int, and 4294967296 and
	// 9223372036854775808 pass the top of unsigned and long long. 12abc reads 12, while text with
	// no digits is invalid. An integer reads as float, but a float is refused as unsigned or long
	// long.
	const GetCase cases[] = {
		{0, "42", as<int>(), "42"},
		{0, "+7", as<int>(), "7"},
		{0, "-2147483648", as<int>(), "-2147483648"},
		{0, "2147483648", as<int>(), "Invalid value"},
		// Hexadecimal is honoured, a leading zero stays decimal.
		{0, "0x1F", as<unsigned>(), "31"},
		{0, "-0x10", as<int>(), "-16"},
		{0, "0x", as<unsigned>(), "0"},
		{0, "017", as<unsigned>(), "17"},
		{0, "08", as<unsigned>(), "8"},
		{0, "0x10", as<float>(), "16"},
		// A negative text never wraps round into an unsigned.
		{0, "-5", as<unsigned>(), "Invalid value"},
		{0, "-0", as<unsigned>(), "0"},
		{0, "4294967295", as<unsigned>(), "4294967295"},
		{0, "4294967296", as<unsigned>(), "Invalid value"},
		{0, "9223372036854775807", as<long long>(), "9223372036854775807"},
		{0, "-9223372036854775808", as<long long>(), "-9223372036854775808"},
		{0, "9223372036854775808", as<long long>(), "Invalid value"},
		{0, "12abc", as<int>(), "12"},
		{0, "-", as<int>(), "Invalid value"},
		{0, "x", as<int>(), "Invalid value"},
		{1, "2.5", as<unsigned>(), "Type mismatch"},
		{1, "2.5", as<long long>(), "Type mismatch"},
		{0, "3", as<float>(), "3"},
		{0, "017", as<double>(), "17"},
		{1, "1.e3", as<float>(), "1000"},
		{1, "-.25", as<double>(), "-0.25"},
		{1, ".", as<float>(), "Invalid value"},
		{2, "1.5", as<float>(), "Type mismatch"},
		{3, "1", as<bool>(), "1"},
		{3, "0", as<bool>(), "0"},
		{3, "2", as<bool>(), "Invalid value"},
		{0, "1", as<bool>(), "Type mismatch"},
		{2, "abc", as<std::string>(), "abc"},
		{4, "red", as<std::string>(), "Type mismatch"},
		{0, "5", as<std::string>(), "Type mismatch"},
		{4, "LINEAR", as<Filter>(), "1"},
		{4, "LINEARR", as<Filter>(), "Invalid value"},
		{2, "LINEAR", as<Filter>(), "Type mismatch"},
	};
	for(const GetCase &c: cases)
	{
		// Value takes the tag as a plain int here, so cases use the numbers 0 to 4.
		Value v(c.tag, c.text);
		std::string got;
		try
		{
			got = c.read(v);
		}
		catch(const TypeError &e)
		{
			// The TypeError handler comes first; any other Exception must be exactly Exception,
			// not a type derived from it.
			got = e.what();
		}
		catch(const Exception &e)
		{
			// "Invalid value" is the base kind, not a type error.
			EXPECT_EQ(typeid(Exception), typeid(e)) << c.text;
			got = e.what();
		}
		EXPECT_EQ(c.expected, got) << "tag " << c.tag << " text " << c.text;
	}
}

TEST(Value, StringReadIsTheTextItself)
{
	Value v(Value::STRING, "abc");
	// The equal addresses show that get<std::string>() returns a reference to text itself.
	EXPECT_EQ(&v.text, &v.get<std::string>());
}

TEST(Statement, Construction)
{
	Statement empty;
	EXPECT_FALSE(empty.valid);
	EXPECT_EQ("", empty.keyword);
	EXPECT_EQ(0u, empty.line);

	Statement title("title");
	EXPECT_TRUE(title.valid);
	EXPECT_EQ("title", title.keyword);
	EXPECT_EQ("", title.source);
	EXPECT_EQ(0u, title.line);
}

TEST(Statement, Location)
{
	Statement st("a");
	EXPECT_EQ("", st.get_location());
	st.source = "levels/a.level";
	EXPECT_EQ("levels/a.level", st.get_location());
	st.line = 7;
	EXPECT_EQ("levels/a.level:7", st.get_location());
}

TEST(Statement, CopyIsDeep)
{
	Statement root("a");
	root.source = "f.data";
	root.line = 3;
	root.args.push_back(Value(Value::INTEGER, "1"));
	root.sub.push_back(Statement("b"));
	root.sub.back().sub.push_back(Statement("c"));
	root.sub.back().sub.back().line = 5;

	Statement copy = root;
	EXPECT_EQ("f.data", copy.source);
	EXPECT_EQ(3u, copy.line);
	ASSERT_EQ(1u, copy.sub.size());
	ASSERT_EQ(1u, copy.sub.front().sub.size());
	EXPECT_EQ(5u, copy.sub.front().sub.front().line);

	// Changes to the copy's grandchild and argument must leave root untouched, down to the second
	// level.
	copy.sub.front().sub.front().keyword = "changed";
	copy.args[0].text = "2";
	EXPECT_EQ("c", root.sub.front().sub.front().keyword);
	EXPECT_EQ("1", root.args[0].text);
}

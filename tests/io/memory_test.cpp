/*
 * Checks the in-memory stream: a char range gives a read-only stream, while a string gives a
 * read-write one that grows the string when written past its end.
 */
#include <gtest/gtest.h>

#include "kov/core/exception.h"
#include "kov/io/memory.h"

using namespace Kov;
using namespace Kov::IO;

TEST(Memory, ReadOnlyRange)
{
	const char data[] = "ab\ncd";
	// data+5 leaves out the terminating null.
	Memory m(data, data+5);
	EXPECT_EQ(READ, m.get_mode());
	std::string line;
	EXPECT_TRUE(m.getline(line));
	EXPECT_EQ("ab", line);
	EXPECT_TRUE(m.getline(line));
	EXPECT_EQ("cd", line);
	EXPECT_TRUE(m.eof());
	EXPECT_FALSE(m.getline(line));
	EXPECT_THROW(m.write("x", 1), InvalidState);

	// Five bytes minus four puts the position at 1.
	EXPECT_EQ(1U, m.seek(-4, FROM_END));
	EXPECT_FALSE(m.eof());
	EXPECT_EQ('b', m.get());
	EXPECT_EQ(2U, m.tell());
	// From position 2, -3 would land before the start.
	EXPECT_THROW(m.seek(-3, FROM_CURRENT), InvalidParameterValue);
}

TEST(Memory, GrowingString)
{
	std::string s = "abc";
	Memory m(s);
	EXPECT_EQ(READ|WRITE, m.get_mode());
	m.seek(1, FROM_START);
	EXPECT_EQ(4U, m.write("XYZW", 4));
	EXPECT_EQ("aXYZW", s);
	// Seeking two past the 5-byte end and writing at 7 zero-fills bytes 5 and 6.
	m.seek(2, FROM_END);
	m.put('!');
	EXPECT_EQ(std::string("aXYZW\0\0!", 8), s);
	char c;
	EXPECT_EQ(0U, m.read(&c, 1));
	EXPECT_TRUE(m.eof());
}

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "kov/io/buffered.h"
#include "kov/io/file.h"
#include "kov/io/memory.h"
#include "tests/error_text.h"
#include "tests/io/temp_dir.h"

using namespace Kov;
using namespace Kov::IO;

namespace {

// A memory stream that records the sizes of the calls made on it and can be
// told to write short.
class Recorder: public Memory
{
public:
	std::vector<unsigned> writes;
	std::vector<unsigned> reads;
	unsigned write_limit = ~0U;

	explicit Recorder(std::string &s): Memory(s) { }

	unsigned write(const char *d, unsigned n) override
	{
		writes.push_back(n);
		return Memory::write(d, std::min(n, write_limit));
	}
	unsigned read(char *d, unsigned n) override
	{
		reads.push_back(n);
		return Memory::read(d, n);
	}
};

typedef std::vector<unsigned> Sizes;

} // namespace

TEST(Buffered, SmallBufferHoldsAndFlushes)
{
	std::string out;
	Recorder lower(out);
	Buffered buf(lower, 4);
	EXPECT_EQ(0U, buf.get_current_size());

	// 0+3 < 4: held.
	EXPECT_EQ(3U, buf.write("abc", 3));
	EXPECT_EQ(Sizes(), lower.writes);
	EXPECT_EQ(3U, buf.get_current_size());
	// 3+1 is not less than 4: the three go out first, the one is held.
	EXPECT_EQ(1U, buf.write("d", 1));
	EXPECT_EQ(Sizes({ 3 }), lower.writes);
	EXPECT_EQ(1U, buf.get_current_size());
	// As large as the buffer: flushed, then straight through.
	EXPECT_EQ(4U, buf.write("efgh", 4));
	EXPECT_EQ(Sizes({ 3, 1, 4 }), lower.writes);
	EXPECT_EQ("abcdefgh", out);
	EXPECT_EQ(0U, buf.get_current_size());

	// put fills the buffer completely; the fifth byte flushes the four.
	for(char c: std::string("1234"))
		EXPECT_EQ(1U, buf.put(c));
	EXPECT_EQ(4U, buf.get_current_size());
	EXPECT_EQ(3U, lower.writes.size());
	buf.put('5');
	EXPECT_EQ(Sizes({ 3, 1, 4, 4 }), lower.writes);
	EXPECT_EQ(1U, buf.get_current_size());
	buf.flush();
	EXPECT_EQ(0U, buf.get_current_size());
	EXPECT_EQ("abcdefgh12345", out);
}

TEST(Buffered, GetReadsEveryByteThenEnd)
{
	std::string data;
	for(int i=0; i<20; ++i)
		data += static_cast<char>(250+i);
	Recorder lower(data);
	Buffered buf(lower, 8);
	for(int i=0; i<20; ++i)
	{
		ASSERT_EQ((250+i)&0xFF, buf.get());
		EXPECT_FALSE(buf.eof());
	}
	EXPECT_EQ(-1, buf.get());
	EXPECT_TRUE(buf.eof());
	// One lower read per buffer, and one that finds the end.
	EXPECT_EQ(Sizes({ 8, 8, 8, 8 }), lower.reads);
}

TEST(Buffered, LargeReadBypassesTheBuffer)
{
	std::string data = "0123456789abcdefXYZ";
	Recorder lower(data);
	Buffered buf(lower, 8);
	char dest[32];
	EXPECT_EQ(10U, buf.read(dest, 10));
	EXPECT_EQ(Sizes({ 10 }), lower.reads);
	EXPECT_EQ("0123456789", std::string(dest, 10));
	EXPECT_EQ(0U, buf.get_current_size());

	// A small read fills the buffer; the next read takes the held bytes and
	// one more lower read, however short.
	EXPECT_EQ(2U, buf.read(dest, 2));
	EXPECT_EQ(Sizes({ 10, 8 }), lower.reads);
	EXPECT_EQ(6U, buf.get_current_size());
	EXPECT_EQ(7U, buf.read(dest, 20));
	EXPECT_EQ("cdefXYZ", std::string(dest, 7));
	EXPECT_FALSE(buf.eof());
	EXPECT_EQ(0U, buf.read(dest, 4));
	EXPECT_TRUE(buf.eof());
}

TEST(Buffered, GetlineAcrossBufferBoundaries)
{
	std::string data = "first line\nsecond, a longer one\n\nlast";
	Memory lower(data.data(), data.size());
	Buffered buf(lower, 8);
	std::string line;
	for(const char *expected: { "first line", "second, a longer one", "", "last" })
	{
		ASSERT_TRUE(buf.getline(line));
		EXPECT_EQ(expected, line);
	}
	EXPECT_FALSE(buf.getline(line));
	EXPECT_EQ("", line);
}

TEST(Buffered, WriteAfterReadLandsAfterTheReadAhead)
{
	std::string data = "0123456789ABCDEFGHIJ";
	Memory lower(data);
	Buffered buf(lower, 16);
	char dest[10];
	EXPECT_EQ(10U, buf.read(dest, 10));
	EXPECT_EQ(6U, buf.get_current_size());
	buf.write("xy", 2);
	EXPECT_EQ(2U, buf.get_current_size());
	buf.flush();
	EXPECT_EQ("0123456789ABCDEFxyIJ", data);
}

TEST(Buffered, ReadingAfterWritingFlushes)
{
	std::string data = "abcdef";
	Memory lower(data);
	Buffered buf(lower, 16);
	buf.write("XY", 2);
	EXPECT_EQ("abcdef", data);
	EXPECT_EQ('c', buf.get());
	EXPECT_EQ("XYcdef", data);
	EXPECT_EQ(3U, buf.get_current_size());
	// And the other way: switching drops the read-ahead.
	buf.put('!');
	EXPECT_EQ(1U, buf.get_current_size());
}

TEST(Buffered, FailingFlushIsReported)
{
	std::string out;
	Recorder lower(out);
	lower.write_limit = 2;
	Buffered buf(lower, 16);
	buf.write("abcde", 5);
	EXPECT_EQ("Couldn't flush all data", error_text<Exception>([&]{ buf.flush(); }));
	EXPECT_EQ(0U, buf.get_current_size());
	EXPECT_EQ("ab", out);

	// A switch to reading reports it too.
	buf.write("fghij", 5);
	EXPECT_THROW(buf.get(), Exception);
}

TEST(Buffered, DestructorWritesPendingOutputAndNeverThrows)
{
	std::string out;
	{
		Recorder lower(out);
		{
			Buffered buf(lower, 16);
			buf.write("abc", 3);
		}
		EXPECT_EQ("abc", out);

		lower.write_limit = 1;
		{
			Buffered buf(lower, 16);
			buf.write("def", 3);
		}
		EXPECT_EQ("abcd", out);
	}
}

TEST(Buffered, SeekOnTheFileBeneathWritesPendingBytesFirst)
{
	TempDir dir;
	File file(dir/"f", WRITE);
	Buffered buf(file, 64);
	buf.write("abc", 3);
	EXPECT_EQ("", dir.read("f"));
	EXPECT_EQ(0U, file.seek(0, FROM_START));
	EXPECT_EQ(0U, buf.get_current_size());
	EXPECT_EQ("abc", dir.read("f"));
	buf.write("X", 1);
	buf.flush();
	EXPECT_EQ("Xbc", dir.read("f"));
}

TEST(Buffered, FileDestroyedFirst)
{
	TempDir dir;
	auto file = std::make_unique<File>(dir/"f", WRITE);
	Buffered buf(*file, 64);
	buf.write("pending", 7);
	// Closing the file writes out the buffer above it.
	file.reset();
	EXPECT_EQ("pending", dir.read("f"));
	EXPECT_EQ(0U, buf.get_current_size());
	// Further output can go nowhere, and says so.
	buf.write("more", 4);
	EXPECT_THROW(buf.flush(), InvalidState);
}

TEST(Buffered, AppendFileFlushesWithoutReentering)
{
	TempDir dir;
	dir.write("f", "start:");
	{
		File file(dir/"f", WRITE|APPEND, C_NONE);
		int flush_requests = 0;
		file.signal_flush_required.connect([&]{ ++flush_requests; });
		Buffered buf(file, 64);
		buf.write("one,", 4);
		buf.flush();
		EXPECT_EQ(1, flush_requests);
		file.seek(0, FROM_START);
		buf.write("two", 3);
	}
	EXPECT_EQ("start:one,two", dir.read("f"));
}

TEST(Buffered, ModeAndEvents)
{
	std::string s;
	Memory rw(s);
	Buffered buf(rw, 8);
	EXPECT_EQ(READ|WRITE, buf.get_mode());
	EXPECT_EQ(E_NONE, buf.get_events());
	EXPECT_EQ("Buffered doesn't support events", error_text<Exception>([&]{ buf.get_event_handle(); }));
}

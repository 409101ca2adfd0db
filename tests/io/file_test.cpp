/*
 * Tests the File stream in a temporary folder. It covers opening with each read/write and create
 * mode, and the errors for missing files, folders and bad modes. It also covers locking between
 * readers and writers, end of file and getline, access after close, seeking, and the order of
 * signals on close and destruction. The last part covers append mode and writes that must complete
 * through signal interruptions on a pipe.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <fcntl.h>

#include "kov/io/file.h"
#include "tests/error_text.h"
#include "tests/io/temp_dir.h"

using namespace Kov;
using namespace Kov::IO;

namespace {

std::string read_all(File &f)
{
	std::string result;
	char buf[64];
	// The loop stops at the first zero-length read, which EndOfFile shows is what a File returns
	// at its end.
	while(unsigned n = f.read(buf, sizeof(buf)))
		result.append(buf, n);
	return result;
}

} // namespace

TEST(File, MissingFileAndMissingFolder)
{
	TempDir dir;
	std::string name = dir/"nothing.data";
	try
	{
		File f(name);
		FAIL();
	}
	catch(const FileNotFound &e)
	{
		EXPECT_EQ("Can't find file "+name, e.what());
		EXPECT_EQ(name, e.get_filename());
	}

	std::string deep = dir/"no/such/folder.data";
	// A FileNotFound would escape and fail the test.
	EXPECT_EQ("Can't open file '"+deep+"': No such file or directory", error_text<SystemError>([&]{ File f(deep); }));

	// Writing without CREATE does not make the file.
	EXPECT_THROW(File(name, WRITE, C_NONE), FileNotFound);
	EXPECT_THROW(File(name, WRITE, TRUNCATE), FileNotFound);
	EXPECT_FALSE(std::filesystem::exists(name));
}

TEST(File, InvalidModes)
{
	TempDir dir;
	dir.write("a", "x");
	// The read/write mode is checked before the create mode.
	EXPECT_EQ("Invalid read/write mode",
		error_text<InvalidParameterValue>([&]{ File(dir/"a", M_NONE, static_cast<CreateMode>(4)); }));
	EXPECT_EQ("Invalid create mode",
		error_text<InvalidParameterValue>([&]{ File(dir/"a", WRITE, static_cast<CreateMode>(4)); }));
}

TEST(File, CreateModes)
{
	// Only TRUNCATE empties the file. CREATE and C_NONE both overwrite from the start, so "abcdef"
	// becomes "XYcdef".
	static const struct
	{
		CreateMode create;
		const char *result;
	} cases[] = {
		{ CREATE, "XYcdef" },
		{ C_NONE, "XYcdef" },
		{ TRUNCATE, "XY" },
		{ CREATE|TRUNCATE, "XY" },
	};
	for(const auto &c: cases)
	{
		TempDir dir;
		dir.write("f", "abcdef");
		{
			File f(dir/"f", WRITE, c.create);
			EXPECT_EQ(2U, f.write("XY", 2));
		}
		EXPECT_EQ(c.result, dir.read("f")) << "create mode " << c.create;
	}

	TempDir dir;
	{
		File f(dir/"new", WRITE, CREATE);
		f.write("hello", 5);
	}
	EXPECT_EQ("hello", dir.read("new"));

	// Readers pass the writers' create mode; it must not empty the file.
	{
		File f(dir/"new", READ, CREATE|TRUNCATE);
		EXPECT_EQ("hello", read_all(f));
	}
}

TEST(File, ReadWriteModeOpensForBoth)
{
	TempDir dir;
	dir.write("f", "abc");
	// The four bytes overwrite all three and extend the file, and seeking back reads all of them.
	File f(dir/"f", READ|WRITE, C_NONE);
	EXPECT_EQ(4U, f.write("XYZW", 4));
	f.seek(0, FROM_START);
	EXPECT_EQ("XYZW", read_all(f));
}

TEST(File, ReadersShareAndWritersAreKeptApart)
{
	TempDir dir;
	dir.write("f", "content");
	std::string name = dir/"f";
	// The expected text carries the system message for a lock that cannot be taken without
	// waiting, so a refused open fails at once instead of blocking.
	std::string refused = "Can't open file '"+name+"': Resource temporarily unavailable";
	{
		File first(name);
		File second(name);
		EXPECT_EQ("content", read_all(second));
		// Two readers share the file, but a writer in either mode is refused while they hold it.
		for(Mode m: { WRITE, READ|WRITE })
			EXPECT_EQ(refused, error_text<SystemError>([&]{ File(name, m, CREATE|TRUNCATE); }));
		// A refused writer must not have emptied the file.
		EXPECT_EQ("content", read_all(first));
	}
	{
		File writer(name, WRITE, C_NONE);
		// While a writer holds the file, readers and other writers are refused alike.
		for(Mode m: { READ, WRITE })
			EXPECT_EQ(refused, error_text<SystemError>([&]{ File(name, m, CREATE|TRUNCATE); }));
	}
	// With every handle closed, a truncating writer gets the lock and empties the file.
	File again(name, WRITE, CREATE|TRUNCATE);
	EXPECT_EQ("", dir.read("f"));
}

TEST(File, AFolderIsNotAFile)
{
	TempDir dir;
	EXPECT_THROW(File f(dir.str()), SystemError);
}

TEST(File, EndOfFile)
{
	TempDir dir;
	// The second byte is 0xFF, so get must return 255 rather than -1, which keeps a high byte
	// apart from end of file.
	dir.write("f", std::string("a\xFF", 2));
	File f(dir/"f");
	int eof_signals = 0;
	f.signal_end_of_file.connect([&]{ ++eof_signals; });

	EXPECT_EQ('a', f.get());
	EXPECT_EQ(255, f.get());
	EXPECT_FALSE(f.eof());
	EXPECT_EQ(-1, f.get());
	EXPECT_TRUE(f.eof());
	char buf[4];
	EXPECT_EQ(0U, f.read(buf, 4));
	// The failing get and the empty read each signal end of file once.
	EXPECT_EQ(2, eof_signals);

	// Size 0 changes nothing, even at the end.
	EXPECT_EQ(0U, f.read(buf, 0));
	EXPECT_EQ(2, eof_signals);
	EXPECT_TRUE(f.eof());

	// Seeking -1 from the end of the 2-byte file returns position 1, clears the end flag and lets
	// get read 255 again.
	EXPECT_EQ(1U, f.seek(-1, FROM_END));
	EXPECT_FALSE(f.eof());
	EXPECT_EQ(1U, f.tell());
	EXPECT_EQ(255, f.get());
}

TEST(File, Getline)
{
	static const struct
	{
		const char *content;
		std::vector<std::string> lines;
	} cases[] = {
		{ "a\nb", { "a", "b" } },
		{ "a\n", { "a" } },
		{ "\n\n", { "", "" } },
		{ "x\r\n\ny", { "x\r", "", "y" } },
		{ "", { } },
	};
	// Only \n ends a line, so \r stays in the text. A last line without \n still counts, and an
	// empty file yields no lines.
	for(const auto &c: cases)
	{
		TempDir dir;
		dir.write("f", c.content);
		File f(dir/"f");
		std::string line = "junk";
		for(const std::string &expected: c.lines)
		{
			ASSERT_TRUE(f.getline(line)) << c.content;
			EXPECT_EQ(expected, line);
		}
		EXPECT_FALSE(f.getline(line)) << c.content;
		// A failed getline empties line rather than leaving its previous value.
		EXPECT_EQ("", line);
		EXPECT_FALSE(f.getline(line));
	}
}

TEST(File, AccessChecks)
{
	TempDir dir;
	dir.write("f", "abc");
	char c;
	{
		File r(dir/"f");
		EXPECT_EQ("File is not writable", error_text<InvalidState>([&]{ r.write("x", 1); }));
	}
	{
		File w(dir/"f", WRITE, C_NONE);
		EXPECT_EQ("File is not readable", error_text<InvalidState>([&]{ w.read(&c, 1); }));
		// A zero-length write with a null pointer returns 0 without failing.
		EXPECT_EQ(0U, w.write(nullptr, 0));
	}

	File f(dir/"f");
	EXPECT_GE(f.get_event_handle(), 0);
	// An open readable file reports INPUT events, and set_block adds M_BLOCK to the mode or
	// removes it.
	EXPECT_EQ(INPUT, f.get_events());
	f.set_block(true);
	EXPECT_EQ(READ|M_BLOCK, f.get_mode());
	f.set_block(false);
	EXPECT_EQ(READ, f.get_mode());

	f.close();
	// Closing twice is allowed. Afterwards the handle is -1 and sync does not throw, while each
	// operation below throws.
	f.close();
	EXPECT_EQ(-1, f.get_event_handle());
	EXPECT_EQ(E_NONE, f.get_events());
	f.sync();
	auto expect_closed = [](auto op) { EXPECT_EQ("File is not open", error_text<InvalidState>(op)); };
	expect_closed([&]{ f.tell(); });
	expect_closed([&]{ f.seek(0, FROM_START); });
	expect_closed([&]{ f.read(&c, 1); });
	expect_closed([&]{ f.write(&c, 1); });
	expect_closed([&]{ f.get(); });
	expect_closed([&]{ f.put('x'); });
	expect_closed([&]{ f.set_block(true); });
}

TEST(File, SeekErrors)
{
	TempDir dir;
	dir.write("f", "abc");
	File f(dir/"f");
	int flushes = 0;
	f.signal_flush_required.connect([&]{ ++flushes; });
	// The flush request goes out before the seek type is checked, so the count is 1 even though
	// the seek fails.
	EXPECT_EQ("Invalid seek type", error_text<InvalidParameterValue>([&]{ f.seek(0, static_cast<SeekType>(3)); }));
	EXPECT_EQ(1, flushes);
	// A negative absolute position fails in the system call and leaves the position at 0.
	EXPECT_EQ("Seek failed: Invalid argument", error_text<SystemError>([&]{ f.seek(-1, FROM_START); }));
	// The file stays usable.
	EXPECT_EQ(0U, f.tell());
	EXPECT_EQ('a', f.get());
}

TEST(File, SignalsOnCloseAndDestruction)
{
	TempDir dir;
	dir.write("f", "abc");
	std::vector<std::string> events;
	auto record = [&](File &f) {
		f.signal_events_changed.connect([&](const EventMask &m){ events.push_back("events "+std::to_string(m)); });
		f.signal_flush_required.connect([&]{ events.push_back("flush"); });
		f.signal_closing.connect([&]{ events.push_back("closing"); });
		f.signal_deleted.connect([&]{ events.push_back("deleted"); });
	};

	{
		File f(dir/"f");
		record(f);
	}
	// Destruction without close runs events cleared to 0, flush, closing, then deleted. After an
	// explicit close, only deleted is left for the destructor.
	EXPECT_EQ((std::vector<std::string>{ "events 0", "flush", "closing", "deleted" }), events);

	events.clear();
	{
		File f(dir/"f");
		record(f);
		f.close();
		EXPECT_EQ((std::vector<std::string>{ "events 0", "flush", "closing" }), events);
		events.clear();
	}
	EXPECT_EQ((std::vector<std::string>{ "deleted" }), events);
}

TEST(File, AppendWritesAtTheEnd)
{
	TempDir dir;
	dir.write("f", "abc");
	{
		File f(dir/"f", WRITE|APPEND, C_NONE);
		f.write("de", 2);
		// In append mode each write goes to the end whatever the position, so the put after
		// seeking to 0 still appends f.
		f.seek(0, FROM_START);
		f.put('f');
	}
	EXPECT_EQ("abcdef", dir.read("f"));
}

TEST(File, ThrowingFlushInDestructorStillCloses)
{
	TempDir dir;
	{
		File f(dir/"f", WRITE);
		// A flush handler that throws makes close fail.
		f.signal_flush_required.connect([]{ throw Exception("Couldn't flush all data"); });
		EXPECT_THROW(f.close(), Exception);
		// The file is still open after a failed close.
		EXPECT_EQ(1U, f.write("x", 1));
	}
	// Destruction closed it, so the lock is gone.
	File again(dir/"f", WRITE);
}

namespace {

// The handler is empty, so SIGUSR1 only interrupts the blocked write instead of taking its default
// action of ending the process.
void on_interrupt(int)
{ }

} // namespace

// A blocked write to a pipe that a signal interrupts returns a short count;
// the file must go on until everything is written.
TEST(File, WriteCompletesThroughInterruptions)
{
	TempDir dir;
	std::string name = dir/"pipe";
	ASSERT_EQ(0, mkfifo(name.c_str(), 0600));

	struct sigaction sa = { };
	struct sigaction old_sa;
	sa.sa_handler = on_interrupt;
	sigemptyset(&sa.sa_mask);
	sa.sa_flags = 0;  // no restarting
	ASSERT_EQ(0, sigaction(SIGUSR1, &sa, &old_sa));

	// One mebibyte is more than a pipe normally buffers, so the write blocks and the reader's
	// signals can interrupt it.
	const unsigned total = 1<<20;
	// The fill pattern varies across the data, so a lost or repeated chunk shows up as a mismatch.
	std::string data(total, 0);
	for(unsigned i=0; i<total; ++i)
		data[i] = static_cast<char>(i*7+i/251);

	pthread_t writer = pthread_self();
	std::string received;
	std::thread reader([&]{
		int fd = open(name.c_str(), O_RDONLY);
		char buf[4096];
		unsigned round = 0;
		while(1)
		{
			// Every fourth round the reader signals the writer thread and pauses briefly, so the
			// signal tends to arrive while the write is blocked.
			if(round++%4==0)
			{
				pthread_kill(writer, SIGUSR1);
				usleep(200);
			}
			ssize_t n = ::read(fd, buf, sizeof(buf));
			// read returns 0 once the File closes the write end, which ends the loop.
			if(n<=0)
				break;
			received.append(buf, n);
		}
		::close(fd);
	});

	{
		// The inner block closes the File before join. Without it the reader would never see end
		// of input and join would wait forever.
		File f(name, WRITE, C_NONE);
		EXPECT_EQ(total, f.write(data.data(), total));
	}
	reader.join();
	// Restoring the old handler keeps this signal setup from carrying into later tests.
	sigaction(SIGUSR1, &old_sa, nullptr);
	EXPECT_TRUE(received==data) << received.size() << " bytes received of " << total;
}

TEST(File, SyncOnOpenFile)
{
	TempDir dir;
	File f(dir/"f", WRITE);
	f.write("abc", 3);
	f.sync();
	EXPECT_EQ("abc", dir.read("f"));
}

TEST(File, BackslashNamesReachTheSystemWithSlashes)
{
	TempDir dir;
	std::filesystem::create_directory(dir/"sub");
	dir.write("sub/f", "ok");
	// The folder names are joined with backslashes, yet the file is still found, so they reach the
	// system as slashes.
	std::string name = dir.str()+"\\sub\\f";
	File f(name);
	EXPECT_EQ("ok", read_all(f));
}

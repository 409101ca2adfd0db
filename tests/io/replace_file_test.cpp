#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "kov/core/exception.h"
#include "kov/io/replace_file.h"
#include "tests/error_text.h"
#include "tests/io/temp_dir.h"

using namespace Kov;
using namespace Kov::IO;

namespace {

std::vector<std::string> names_in(const TempDir &dir)
{
	std::vector<std::string> names;
	for(const auto &entry: std::filesystem::directory_iterator(dir.str()))
		names.push_back(entry.path().filename().string());
	std::sort(names.begin(), names.end());
	return names;
}

// Content whose every byte depends on its position and on the seed, so that
// a torn, short or shifted file never equals either version.
std::string make_content(unsigned size, unsigned seed)
{
	std::string data(size, 0);
	for(unsigned i=0; i<size; ++i)
		data[i] = static_cast<char>((i*seed)^(i>>9)^seed);
	return data;
}

void write_in_pieces(Base &out, const std::string &data)
{
	for(unsigned i=0; i<data.size(); i+=4096)
		out.write(data.data()+i, std::min<std::size_t>(4096, data.size()-i));
}

} // namespace

TEST(ReplaceFile, WritesTheWholeFileAndLeavesNothingElse)
{
	TempDir dir;
	FS::Path target = FS::Path(dir.str())/"save.dat";
	replace_file(target, [](Base &out) { out.write("first", 5); });
	EXPECT_EQ("first", dir.read("save.dat"));
	replace_file(target, [](Base &out) { out.write("second", 6); });
	EXPECT_EQ("second", dir.read("save.dat"));
	EXPECT_EQ(std::vector<std::string>{ "save.dat" }, names_in(dir));
}

TEST(ReplaceFile, FailuresLeaveTheOldTargetAndNoTemporaryFile)
{
	TempDir dir;
	FS::Path base(dir.str());
	dir.write("save.dat", "old");
	dir.write("plain", "a regular file");
	std::filesystem::create_directory(dir/"folder");
	dir.write("folder/inside", "x");

	auto write_some = [](Base &out) { out.write("new", 3); };
	const struct
	{
		FS::Path target;
		std::function<void(Base &)> write;
		std::string message;
	} cases[] = {
		// The folder path runs through a regular file.
		{ base/"plain"/"save.dat", write_some,
			"Can't create a temporary file for '"+(base/"plain"/"save.dat").str()+"': Not a directory" },
		{ base/"save.dat", [](Base &out) { out.write("partial", 7); throw Exception("Out of ideas"); }, "Out of ideas" },
		// A folder cannot be replaced by a file.
		{ base/"folder", write_some, "rename failed: Is a directory" },
	};
	for(const auto &c: cases)
	{
		EXPECT_EQ(c.message, error_text<Exception>([&] { replace_file(c.target, c.write); }));
		EXPECT_EQ("old", dir.read("save.dat"));
		EXPECT_EQ("a regular file", dir.read("plain"));
		EXPECT_EQ("x", dir.read("folder/inside"));
		EXPECT_EQ((std::vector<std::string>{ "folder", "plain", "save.dat" }), names_in(dir));
	}
}

// A saver killed at any point leaves either the whole old or the whole new
// content.  Kill points are drawn across the time one save takes.
TEST(ReplaceFile, KilledSaverLeavesOldOrNewContent)
{
	// A kill leaves the page cache alone, so the syncs prove nothing here; a
	// folder in memory, where there is one, keeps the rounds short.
	TempDir dir(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string());
	FS::Path target = FS::Path(dir.str())/"save.dat";
	const std::string versions[2] = { make_content(200000, 17), make_content(260000, 91) };
	replace_file(target, [&](Base &out) { write_in_pieces(out, versions[0]); });

	auto start_saver = [&](const std::string &data) {
		pid_t pid = fork();
		if(pid==0)
		{
			try
			{
				replace_file(target, [&](Base &out) { write_in_pieces(out, data); });
			}
			catch(...)
			{
				_exit(1);
			}
			_exit(0);
		}
		return pid;
	};
	auto wait_for = [](pid_t pid) {
		int status = 0;
		while(waitpid(pid, &status, 0)<0 && errno==EINTR) ;
		return status;
	};

	// Undisturbed saves, from fork to exit, set the span of kill points; the
	// middle one of three stands for a machine busy with other work.
	std::vector<long> spans;
	for(unsigned i=0; i<3; ++i)
	{
		auto t0 = std::chrono::steady_clock::now();
		int status = wait_for(start_saver(versions[i%2]));
		spans.push_back(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now()-t0).count());
		ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status)==0);
		ASSERT_TRUE(dir.read("save.dat")==versions[i%2]);
	}
	std::sort(spans.begin(), spans.end());
	long span = spans[1];
	unsigned current = 0;

	std::mt19937 random(std::random_device{}());
	std::uniform_int_distribution<long> delay(0, span);
	const unsigned rounds = 200;
	unsigned kept_old = 0;
	unsigned got_new = 0;
	auto t0 = std::chrono::steady_clock::now();
	for(unsigned i=0; i<rounds; ++i)
	{
		unsigned next = 1-current;
		pid_t pid = start_saver(versions[next]);
		ASSERT_GT(pid, 0);
		usleep(delay(random));
		kill(pid, SIGKILL);
		wait_for(pid);

		std::string content = dir.read("save.dat");
		if(content==versions[next])
		{
			current = next;
			++got_new;
		}
		else
		{
			ASSERT_TRUE(content==versions[current])
				<< "round " << i << ": " << content.size() << " bytes, neither version";
			++kept_old;
		}

		// Temporary files of killed savers are left behind; clear them.
		for(const std::string &name: names_in(dir))
			if(name!="save.dat")
				std::filesystem::remove(dir/name);
	}
	auto total = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()-t0).count();
	std::cout << rounds << " rounds in " << total << " ms (one save " << span << " us): "
		<< kept_old << " kept the old content, " << got_new << " got the new one" << std::endl;
	// Kill points that all fell on one side would test nothing.
	EXPECT_GT(kept_old, 0U);
}

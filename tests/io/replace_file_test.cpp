#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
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
// content.  Kill points are drawn across the time one save takes; savers of
// separate files run side by side to keep the rounds few.
TEST(ReplaceFile, KilledSaverLeavesOldOrNewContent)
{
	using Clock = std::chrono::steady_clock;

	// A kill leaves the page cache alone, so the syncs prove nothing here; a
	// folder in memory, where there is one, keeps the rounds short.
	TempDir dir(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string());
	const std::string versions[2] = { make_content(200000, 17), make_content(260000, 91) };

	struct Saver
	{
		std::string file;
		unsigned current;
		pid_t pid;
		Clock::time_point started;
		Clock::time_point kill_at;
	};
	std::vector<Saver> savers;
	for(unsigned i=0; i<4; ++i)
	{
		savers.push_back(Saver{ "save"+std::to_string(i)+".dat", 0, 0, { }, { } });
		dir.write(savers.back().file, versions[0]);
	}

	auto start = [&](Saver &saver) {
		FS::Path target = FS::Path(dir.str())/saver.file;
		const std::string &data = versions[1-saver.current];
		saver.pid = fork();
		if(saver.pid==0)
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
		saver.started = Clock::now();
		return saver.pid>0;
	};
	// True for a whole version; a saver that got its new content in place
	// goes on from there.
	auto check = [&](Saver &saver, bool &renewed) {
		std::string content = dir.read(saver.file);
		renewed = (content==versions[1-saver.current]);
		if(renewed)
			saver.current = 1-saver.current;
		return renewed || content==versions[saver.current];
	};

	// One undisturbed batch, from the return of fork to each child's exit,
	// sets the span of kill points.
	std::vector<long> lives;
	for(Saver &saver: savers)
		ASSERT_TRUE(start(saver));
	for(unsigned n=0; n<savers.size(); )
	{
		int status = 0;
		pid_t pid = waitpid(-1, &status, 0);
		if(pid<0 && errno==EINTR)
			continue;
		ASSERT_GT(pid, 0);
		for(const Saver &saver: savers)
			if(saver.pid==pid)
			{
				lives.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now()-saver.started).count());
				ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status)==0);
				++n;
			}
	}
	for(Saver &saver: savers)
	{
		bool renewed = false;
		ASSERT_TRUE(check(saver, renewed) && renewed) << saver.file;
	}
	std::sort(lives.begin(), lives.end());
	long span = lives[lives.size()/2];

	std::mt19937 random(std::random_device{}());
	std::uniform_int_distribution<long> delay(0, span);
	const unsigned rounds = 200;
	unsigned kept_old = 0;
	unsigned got_new = 0;
	auto t0 = Clock::now();
	for(unsigned round=0; round<rounds; round+=savers.size())
	{
		std::vector<Saver *> by_kill;
		for(Saver &saver: savers)
		{
			ASSERT_TRUE(start(saver));
			saver.kill_at = saver.started+std::chrono::microseconds(delay(random));
			by_kill.push_back(&saver);
		}
		std::sort(by_kill.begin(), by_kill.end(), [](const Saver *a, const Saver *b) { return a->kill_at<b->kill_at; });
		for(Saver *saver: by_kill)
		{
			std::this_thread::sleep_until(saver->kill_at);
			kill(saver->pid, SIGKILL);
		}

		for(Saver &saver: savers)
		{
			int status = 0;
			while(waitpid(saver.pid, &status, 0)<0 && errno==EINTR) ;
			bool renewed = false;
			ASSERT_TRUE(check(saver, renewed))
				<< "round " << round << ", " << saver.file << ": " << dir.read(saver.file).size() << " bytes, neither version";
			++(renewed ? got_new : kept_old);
		}

		// Temporary files of killed savers are left behind; clear them.
		for(const std::string &name: names_in(dir))
			if(name[0]=='.')
				std::filesystem::remove(dir/name);
	}
	auto total = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now()-t0).count();
	std::cout << rounds << " rounds in " << total << " ms (one save " << span << " us): "
		<< kept_old << " kept the old content, " << got_new << " got the new one" << std::endl;
	// Kill points that all fell on one side would test nothing.
	EXPECT_GT(kept_old, 0U);
}

/*
 * Checks that saving never leaves a torn file. A forked child saves two different contents over
 * and over until the parent kills it with SIGKILL after a random delay. The parent then reads the
 * file back and requires it to equal one version byte for byte. text_of renders each expected
 * version through the saver's own write into memory, so the comparison uses exactly the text a
 * save produces.
 */
#include <csignal>
#include <functional>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/app/high_scores.h"
#include "game/app/settings.h"
#include "kov/io/memory.h"

#include "app_folder.h"

namespace {

class SaveKillTest: public KovTest::AppFolderTest
{
protected:
	// A child saves the two versions in turn, without end, until it is
	// killed at a random moment; the file must then hold one of them whole.
	void kill_during_saves(const std::string &name, const std::function<void(unsigned)> &save, const std::string &first,
	                       const std::string &second)
	{
		// This save runs before any child is forked, so even a child killed at once in round 0
		// leaves a complete first version on disk.
		save(0);
		// The fixed seed makes every run use the same 60 delays of 0 to 3000 microseconds, so a
		// failing round can be repeated.
		std::mt19937 random(1234);
		std::uniform_int_distribution<int> delay(0, 3000);
		for(unsigned round=0; round<60; ++round)
		{
			pid_t pid = fork();
			ASSERT_NE(-1, pid);
			if(pid==0)
			{
				// The child never leaves this loop. It starts at i=1, so its first save writes the
				// second version over the one the parent left.
				for(unsigned i=1;; ++i)
					save(i%2);
			}
			usleep(delay(random));
			kill(pid, SIGKILL);
			// Reaping the child before reading guarantees that nothing is still writing the file.
			waitpid(pid, nullptr, 0);
			std::string content = read_user_file(name);
			ASSERT_TRUE(content==first || content==second) << "round " << round << ": " << content.size() << " bytes";
		}
	}
};

template<typename T>
std::string text_of(const T &saver)
{
	std::string out;
	Kov::IO::Memory mem(out);
	saver.write(mem);
	return out;
}

} // namespace

TEST_F(SaveKillTest, Settings)
{
	Settings a;
	Settings b;
	// b differs from a by fullscreen and 40 controls, so the two saved texts differ in length as
	// well as in content.
	b.fullscreen = true;
	for(unsigned i=0; i<40; ++i)
		b.controls["control"+std::to_string(i)] = i;
	kill_during_saves("conf", [&](unsigned i) { (i ? b : a).save(); }, text_of(a), text_of(b));
}

TEST_F(SaveKillTest, HighScores)
{
	HighScores a;
	// a is loaded from a one-board file, while b below gets 7 boards of 300 entries each (2100
	// entries).
	write_user_file("score", "board \"a\" { entry 1 0 \"Player\" 5; };");
	a.load();
	// Big enough that a save takes many writes.
	std::string big;
	for(unsigned i=0; i<7; ++i)
	{
		big += "board \"board"+std::to_string(i)+"\" {";
		for(unsigned j=0; j<300; ++j)
			big += " entry "+std::to_string(j)+" 0 \"Player\" "+std::to_string(i*1000+j)+";";
		big += " };";
	}
	write_user_file("score", big);
	HighScores b;
	b.load();
	kill_during_saves("score", [&](unsigned i) { (i ? b : a).save(); }, text_of(a), text_of(b));
}

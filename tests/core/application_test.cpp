/*
 * Tests Kov::Application. It covers registration through RegApp, run_app's exit codes and messages
 * when misused, usage errors, uncaught exceptions, signals, and the main loop modes. Cases that
 * involve run_app run in EXPECT_EXIT children, because run_app refuses a second call in the same
 * process. Loop tests call main() directly on CountingApp, and other threads wake or end it in
 * SLEEP mode.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "kov/core/application.h"
#include "kov/core/exception.h"

using Kov::Application;
using testing::ExitedWithCode;
using testing::StrEq;

namespace {

// Runs the registered application on a command line and ends the (child)
// process with its result.
template<typename... Words>
[[noreturn]] void run_and_exit(Words... words)
{
	// The strings must outlive argv, which points into their buffers. &t[0] gives the writable
	// char * that argv needs.
	std::vector<std::string> texts = { words... };
	std::vector<char *> argv;
	for(std::string &t: texts)
		argv.push_back(&t[0]);
	// argv ends with a null pointer that argc does not count.
	argv.push_back(nullptr);
	std::exit(Application::run_app(static_cast<int>(texts.size()), argv.data()));
}

template<typename T, typename... Words>
[[noreturn]] void run_registered(Words... words)
{
	// reg stays alive during the run, because run_and_exit never returns to destroy it.
	Application::RegApp<T> reg;
	run_and_exit(words...);
}

// Ends its loop from the first tick with the code given as first argument.
class ExitApp: public Application
{
private:
	int code;

public:
	// The exit code is argv[1] through atoi, or 0 with no argument. TICK_BUSY makes the first tick
	// come at once.
	ExitApp(int argc, char **argv): code(argc>1 ? std::atoi(argv[1]) : 0) { set_loop_mode(TICK_BUSY); }

protected:
	// This is Application::exit, which ends the loop with code as main's result; it is not
	// std::exit.
	void tick() override { exit(code); }
};

class OtherApp: public Application
{
public:
	OtherApp(int, char **) { }
	int main() override { return 9; }
};

class UsageApp: public Application
{
public:
	UsageApp(int, char **) { throw Kov::UsageError("Unknown option --fly"); }
};

class OwnUsageApp: public UsageApp
{
public:
	OwnUsageApp(int argc, char **argv): UsageApp(argc, argv) { }

	// run_app prints through this static usage instead of the default message. Here that is
	// reason, argv0 and brief (printed as 1).
	static void usage(const char *reason, const char *argv0, bool brief)
	{
		std::fprintf(stderr, "%s|%s|%d\n", reason, argv0, brief);
	}
};

class ThrowingMainApp: public Application
{
public:
	// Set by the destructor, so the runner can show it deleted the application after main threw.
	static bool deleted;

	ThrowingMainApp(int, char **) { }
	~ThrowingMainApp() override { deleted = true; }
	int main() override { throw Kov::KeyError("Unknown scope"); }
};

bool ThrowingMainApp::deleted = false;

class ThrowingConstructorApp: public Application
{
public:
	ThrowingConstructorApp(int, char **) { throw std::runtime_error("no window"); }
};

class SignalApp: public Application
{
public:
	SignalApp(int, char **)
	{
		catch_signal(SIGUSR1);
		set_loop_mode(TICK_BUSY);
	}

protected:
	void tick() override { std::raise(SIGUSR1); }
	// The signal raised in tick reaches this handler because the constructor called catch_signal
	// for it.
	void sighandler(int sig) override { exit(sig==SIGUSR1 ? 3 : 4); }
};

} // namespace

namespace {

// With registered true, the first run_app returns after ExitApp's loop, and the second call exits
// with 125. With false, the first call fails with the "no application" message yet still makes the
// second one a repeat.
[[noreturn]] void run_twice(bool registered)
{
	std::unique_ptr<Application::RegApp<ExitApp>> reg;
	if(registered)
		reg = std::make_unique<Application::RegApp<ExitApp>>();
	char *argv[] = { nullptr };
	Application::run_app(0, argv);
	run_and_exit("prog");
}

[[noreturn]] void register_twice()
{
	Application::RegApp<ExitApp> first;
	// The second RegApp replaces ExitApp with a warning, so exit code 9 can only come from
	// OtherApp::main.
	run_registered<OtherApp>("prog");
}

// Exits with the runner's code only once the application was deleted.
[[noreturn]] void run_throwing_main()
{
	Application::RegApp<ThrowingMainApp> reg;
	char name[] = "prog";
	char *argv[] = { name, nullptr };
	int code = Application::run_app(1, argv);
	// Exiting with 0 when the application was not deleted makes the expected 124 prove both the
	// code and the deletion.
	std::exit(ThrowingMainApp::deleted ? code : 0);
}

} // namespace

TEST(ApplicationDeathTest, ExitCodeFromLoop)
{
	EXPECT_EXIT(run_registered<ExitApp>("prog"), ExitedWithCode(0), StrEq(""));
	EXPECT_EXIT(run_registered<ExitApp>("prog", "7"), ExitedWithCode(7), StrEq(""));
}

TEST(ApplicationDeathTest, RunnerMisuse)
{
	// Exit codes: 126 for no registered class, 125 for a second run_app call, 124 for an uncaught
	// exception, 1 for a UsageError.
	EXPECT_EXIT(run_and_exit("prog"), ExitedWithCode(126),
	            StrEq("Trying to run with no application class registered!\n"));
	EXPECT_EXIT(run_twice(true), ExitedWithCode(125), StrEq("Trying to call Application::run_app twice!\n"));
	// A first call that failed still counts.
	EXPECT_EXIT(run_twice(false), ExitedWithCode(125),
	            StrEq("Trying to run with no application class registered!\n"
	                  "Trying to call Application::run_app twice!\n"));
}

TEST(ApplicationDeathTest, SecondRegistrationWins)
{
	EXPECT_EXIT(register_twice(), ExitedWithCode(9), StrEq("Warning: registering the application twice\n"));
}

TEST(ApplicationDeathTest, UsageErrorFromConstructor)
{
	EXPECT_EXIT(run_registered<UsageApp>("prog"), ExitedWithCode(1),
	            StrEq("UsageError: Unknown option --fly\n"
	                  "The programmer was lazy and didn't write a usage() function for this application.\n"));
	EXPECT_EXIT(run_registered<OwnUsageApp>("prog"), ExitedWithCode(1), StrEq("Unknown option --fly|prog|1\n"));
}

TEST(ApplicationDeathTest, UncaughtException)
{
	EXPECT_EXIT(run_throwing_main(), ExitedWithCode(124), StrEq("Uncaught exception\nKov::KeyError:\nUnknown scope\n"));
	EXPECT_EXIT(run_registered<ThrowingConstructorApp>("prog"), ExitedWithCode(124),
	            StrEq("Uncaught exception\nstd::runtime_error:\nno window\n"));
}

TEST(ApplicationDeathTest, SignalReachesRunningApplication)
{
	EXPECT_EXIT(run_registered<SignalApp>("prog"), ExitedWithCode(3), StrEq(""));
}

namespace {

class CountingApp: public Application
{
public:
	// Atomic because wait_for_ticks reads it from another thread while the loop increments it.
	std::atomic<unsigned> ticks{ 0 };
	unsigned exit_at = 0;

	// Calls main directly, without run_app, so no registration or single-call check is involved.
	int run(LoopMode mode, unsigned n)
	{
		set_loop_mode(mode);
		exit_at = n;
		return main();
	}

protected:
	void tick() override
	{
		// exit_at 0 never matches, because ticks are already 1 at the first comparison.
		if(++ticks==exit_at)
			exit(7);
	}
};

// Waits, without a time limit of its own, until the loop has ticked n times.
void wait_for_ticks(const CountingApp &app, unsigned n)
{
	// If the loop never ticks, this spins until the test is stopped from outside.
	while(app.ticks<n)
		std::this_thread::yield();
}

} // namespace

TEST(ApplicationLoop, TickingModes)
{
	for(Application::LoopMode mode: { Application::TICK_SLEEP, Application::TICK_YIELD, Application::TICK_BUSY })
	{
		CountingApp app;
		EXPECT_EQ(7, app.run(mode, 3)) << mode;
		EXPECT_EQ(3u, app.ticks) << mode;
	}
}

TEST(ApplicationLoop, NoneReturnsAtOnce)
{
	CountingApp app;
	EXPECT_EQ(0, app.run(Application::NONE, 1));
	EXPECT_EQ(0u, app.ticks);
}

TEST(ApplicationLoop, SleepWakesOnInducedTickAndExit)
{
	CountingApp app;
	app.set_loop_mode(Application::SLEEP);
	std::thread other([&app] {
		// Waiting for each tick before the next induce_tick ensures the second request is made
		// only after the first one was served.
		app.induce_tick();
		wait_for_ticks(app, 1);
		app.induce_tick();
		wait_for_ticks(app, 2);
		app.exit(5);
	});
	EXPECT_EQ(5, app.main());
	other.join();
	// The exit wakes the loop, which ends without another tick.
	EXPECT_EQ(2u, app.ticks);
}

TEST(ApplicationLoop, LeavingSleepModeWakesTheLoop)
{
	CountingApp app;
	app.set_loop_mode(Application::SLEEP);
	// Changing the mode from another thread must wake a loop sleeping in SLEEP mode. The loop then
	// ticks busily until the fourth tick exits with 7.
	std::thread other([&app] { app.set_loop_mode(Application::TICK_BUSY); });
	app.exit_at = 4;
	EXPECT_EQ(7, app.main());
	other.join();
	EXPECT_EQ(4u, app.ticks);
}

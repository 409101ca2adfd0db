/*
 * Runs a program's single application object. Constructing a RegApp registers how to build it;
 * run_app creates it, runs main and turns usage errors and uncaught exceptions into exit codes.
 * main calls tick according to the loop mode until exit sets done, and exit, induce_tick and
 * set_loop_mode signal the semaphore so a SLEEP loop wakes. Signals reach the live object through
 * the static application pointer.
 */
#include "kov/core/application.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <typeinfo>

#include "kov/core/demangle.h"
#include "kov/core/exception.h"
#include "kov/core/time.h"

namespace Kov {

Application::RegBase *Application::registration = nullptr;
bool Application::running = false;
Application *Application::application = nullptr;
void *Application::data = nullptr;

Application::RegBase::RegBase()
{
	if(registration)
		std::cerr << "Warning: registering the application twice\n";
	// The later registration replaces the earlier one.
	registration = this;
}

Application::RegBase::~RegBase()
{
	if(registration==this)
		registration = nullptr;
}


Application::Application():
	done(false),
	exit_code(0),
	loop_mode(TICK_SLEEP)
{ }

Application::~Application()
{
	if(application==this)
		application = nullptr;
}

int Application::run_app(int argc, char **argv, void *d)
{
	if(running)
	{
		std::cerr << "Trying to call Application::run_app twice!\n";
		// Codes 124, 125 and 126 tell runner failures apart from each other.
		return 125;
	}
	running = true;

	if(!registration)
	{
		std::cerr << "Trying to run with no application class registered!\n";
		return 126;
	}

	data = d;

	try
	{
		try
		{
			application = registration->create_app(argc, argv);
		}
		catch(const UsageError &e)
		{
			// argv0 is null when argc is 0.
			registration->usage(e.what(), argc>0 ? argv[0] : nullptr, e.get_brief());
			return 1;
		}

		int result = application->main();
		delete application;
		return result;
	}
	catch(const std::exception &e)
	{
		// The application, and with it its window, goes before the report.
		delete application;

		std::cerr << "Uncaught exception\n"
		          << Debug::demangle(typeid(e).name()) << ":\n"
		          << e.what() << '\n';
		return 124;
	}
}

void Application::usage(const char *reason, const char *, bool)
{
	if(reason)
		std::cerr << "UsageError: " << reason << '\n';
	std::cerr << "The programmer was lazy and didn't write a usage() function for this application.\n";
}

int Application::main()
{
	if(loop_mode==NONE)
		return 0;

	done = false;
	while(!done)
	{
		switch(loop_mode.load())
		{
		case SLEEP:
			semaphore.wait();
			// A wake-up from exit must not run one more tick.
			if(!done)
				tick();
			break;
		case TICK_SLEEP:
			tick();
			Time::sleep(Time::msec);
			break;
		case TICK_YIELD:
			tick();
			Time::sleep(Time::zero);
			break;
		case TICK_BUSY:
			tick();
			break;
		default:
			// Nothing to do until another thread calls exit; don't hog the CPU.
			Time::sleep(Time::zero);
			break;
		}
	}

	return exit_code;
}

void Application::exit(int code)
{
	// The code first, so that a loop seeing done returns this code.
	exit_code = code;
	done = true;
	if(loop_mode==SLEEP)
		semaphore.signal();
}

void Application::induce_tick()
{
	if(loop_mode==SLEEP)
		semaphore.signal();
}

void Application::set_loop_mode(LoopMode mode)
{
	// Leaving SLEEP must wake a loop blocked in wait so it sees the new mode.
	LoopMode previous = loop_mode.exchange(mode);
	if(previous==SLEEP)
		semaphore.signal();
}

void Application::catch_signal(int sig)
{
	std::signal(sig, &route_signal);
}

void Application::route_signal(int sig)
{
	// Signals arriving before the object exists or after it is deleted are dropped.
	if(application)
		application->sighandler(sig);
}

} // namespace Kov

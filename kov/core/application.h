// Base of a program's application class: registration, the runner that turns
// the outcome into an exit code, and the engine loop that calls tick().
#ifndef KOV_CORE_APPLICATION_H_
#define KOV_CORE_APPLICATION_H_

#include <atomic>

#include "kov/core/semaphore.h"

namespace Kov {

class Application
{
public:
	class RegBase
	{
	protected:
		RegBase();

	public:
		virtual Application *create_app(int, char **) = 0;
		virtual void usage(const char *reason, const char *argv0, bool brief) = 0;
		virtual ~RegBase();
	};

	// Defining one static RegApp<T> in the application's module registers T.
	template<typename T>
	class RegApp: public RegBase
	{
	public:
		Application *create_app(int argc, char **argv) override { return new T(argc, argv); }
		void usage(const char *reason, const char *argv0, bool brief) override { T::usage(reason, argv0, brief); }
	};

	enum LoopMode
	{
		NONE,
		SLEEP,
		TICK_SLEEP,
		TICK_YIELD,
		TICK_BUSY
	};

private:
	static RegBase *registration;
	static bool running;
	static Application *application;
	static void *data;

	// Other threads and signal handlers reach these through exit(),
	// induce_tick() and set_loop_mode().
	std::atomic<bool> done;
	std::atomic<int> exit_code;
	std::atomic<LoopMode> loop_mode;
	Semaphore semaphore;

protected:
	Application();

public:
	Application(const Application &) = delete;
	Application &operator=(const Application &) = delete;
	virtual ~Application();

	static int run_app(int argc, char **argv, void *data = nullptr);
	static void usage(const char *reason, const char *argv0, bool brief);
	static void *get_data() { return data; }

	virtual int main();

	void exit(int code);
	void induce_tick();
	void set_loop_mode(LoopMode);
	LoopMode get_loop_mode() const { return loop_mode; }

	// Routes the signal to the running application's sighandler().
	static void catch_signal(int);

protected:
	virtual void tick() { }
	virtual void sighandler(int) { }

private:
	static void route_signal(int);
};

} // namespace Kov

#endif

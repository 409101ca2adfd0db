// The real game program, started as a player would start it: its own
// process in a working folder, with its standard error kept in a file.
#ifndef KOV_TESTS_E2E_PROGRAM_H_
#define KOV_TESTS_E2E_PROGRAM_H_

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace KovTest {

class Program
{
private:
	pid_t pid = -1;
	int status = -1;
	std::string stderr_path;

public:
	// Runs program with args in folder, its environment the test's own with
	// env's entries replacing or adding variables.
	Program(const std::string &program, const std::vector<std::string> &args, const std::string &folder,
	        const std::map<std::string, std::string> &env);
	// A program still running is killed.
	~Program();
	Program(const Program &) = delete;
	Program &operator=(const Program &) = delete;

	pid_t get_pid() const { return pid; }
	// True once the program has ended, waiting at most timeout for it.
	bool wait(std::chrono::milliseconds timeout);
	bool running();
	// The exit code, or -1 when it ended by a signal or has not ended.
	int exit_code() const;
	// A description of how it ended, for failure messages.
	std::string describe_end() const;
	std::string error_output() const;
	void kill();
};

} // namespace KovTest

#endif

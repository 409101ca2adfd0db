/*
 * Starts the game as a child process with posix_spawn and follows it by its pid until it ends. The
 * constructor builds argv and an environment from the test's own variables, with env's entries
 * taking the place of same-named ones. The child runs in folder with standard input and output on
 * /dev/null and standard error in stderr.txt. running() reaps the child without blocking, and from
 * then on pid is -1 and status holds the wait status that exit_code() and describe_end() read.
 */
#include "program.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace KovTest {

Program::Program(const std::string &program, const std::vector<std::string> &args, const std::string &folder,
                 const std::map<std::string, std::string> &env):
	stderr_path(folder+"/stderr.txt")
{
	std::vector<std::string> words{ program };
	words.insert(words.end(), args.begin(), args.end());
	std::vector<char *> argv;
	// argv points into the strings of words, so words must outlive the spawn call; the trailing
	// nullptr ends the list.
	for(std::string &w: words)
		argv.push_back(&w[0]);
	argv.push_back(nullptr);

	std::vector<std::string> vars;
	for(char **e = environ; *e; ++e)
	{
		std::string var = *e;
		// A variable whose name is a key of env is dropped here, so the entry added below replaces
		// it instead of appearing twice: with env holding DISPLAY, the inherited DISPLAY=... is
		// skipped.
		if(!env.count(var.substr(0, var.find('='))))
			vars.push_back(var);
	}
	for(const auto &e: env)
		vars.push_back(e.first+"="+e.second);
	std::vector<char *> envp;
	for(std::string &v: vars)
		envp.push_back(&v[0]);
	envp.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	// The child changes to folder before it execs, so relative paths the program opens resolve
	// inside the test's folder.
	posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY|O_CREAT|O_TRUNC, 0644);
	int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
	posix_spawn_file_actions_destroy(&actions);
	if(err!=0)
		throw std::runtime_error("could not start "+program+": "+std::strerror(err));
}

Program::~Program()
{
	kill();
}

bool Program::running()
{
	if(pid<0)
		return false;
	// Once waitpid has reaped the child, a second waitpid on that pid would fail, so pid -1 marks
	// the end and status keeps the first result.
	if(waitpid(pid, &status, WNOHANG)==pid)
	{
		pid = -1;
		return false;
	}
	return true;
}

bool Program::wait(std::chrono::milliseconds timeout)
{
	auto end = std::chrono::steady_clock::now()+timeout;
	while(running())
	{
		if(std::chrono::steady_clock::now()>end)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	return true;
}

int Program::exit_code() const
{
	// -1 also while status is still unfilled, which is the case before the child has been reaped.
	if(pid>=0 || status<0 || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

std::string Program::describe_end() const
{
	if(pid>=0)
		return "still running";
	if(WIFSIGNALED(status))
		return std::string("killed by ")+strsignal(WTERMSIG(status));
	return "exit code "+std::to_string(WEXITSTATUS(status))+", standard error:\n"+error_output();
}

std::string Program::error_output() const
{
	std::ifstream in(stderr_path);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

void Program::kill()
{
	if(pid<0)
		return;
	::kill(pid, SIGKILL);
	// The blocking wait reaps the killed child, so no zombie is left and status records the signal
	// for describe_end().
	waitpid(pid, &status, 0);
	pid = -1;
}

} // namespace KovTest

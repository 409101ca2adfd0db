// Time from starting the real game program to its first picture on the
// screen, seen from outside as a player would see it: the program is started
// in the data folder with a fresh per-user folder (default settings, every
// effect on), and its window is read back until it shows something other
// than the black of a window never drawn (across its middle).  Needs an X server (for example
// xvfb-run); prints the median and the spread over the runs.
//
//   bench_start_up [data folder] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

::Window find_window(::Display *dpy)
{
	::Window root, parent, found = 0;
	::Window *children = nullptr;
	unsigned count = 0;
	if(!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count))
		return 0;
	for(unsigned i=0; i<count && !found; ++i)
	{
		char *name = nullptr;
		XWindowAttributes attr;
		if(XFetchName(dpy, children[i], &name) && name && std::string(name)=="Kalvoro"
		   && XGetWindowAttributes(dpy, children[i], &attr) && attr.map_state==IsViewable)
			found = children[i];
		if(name)
			XFree(name);
	}
	if(children)
		XFree(children);
	return found;
}

// Reads back one row across the middle of the window only: reading the
// whole window this often would take the processor from the program timed.
bool has_picture(::Display *dpy, ::Window w)
{
	XWindowAttributes attr;
	if(!XGetWindowAttributes(dpy, w, &attr))
		return false;
	XImage *image = XGetImage(dpy, w, 0, attr.height/2, attr.width, 1, AllPlanes, ZPixmap);
	if(!image)
		return false;
	bool drawn = false;
	for(int x=0; x<attr.width && !drawn; ++x)
		drawn = (XGetPixel(image, x, 0)&0xFFFFFF)!=0;
	XDestroyImage(image);
	return drawn;
}

// Seconds to the first picture, or a negative number when there was none.
double run_once(::Display *dpy, const std::string &folder, const std::string &user_dir)
{
	std::vector<std::string> vars;
	for(char **e = environ; *e; ++e)
		if(std::string(*e).compare(0, 14, "XDG_DATA_HOME=")!=0)
			vars.push_back(*e);
	vars.push_back("XDG_DATA_HOME="+user_dir);
	std::vector<char *> envp;
	for(std::string &v: vars)
		envp.push_back(&v[0]);
	envp.push_back(nullptr);
	std::string program = KALVORO_PROGRAM;
	char *argv[] = { &program[0], nullptr };

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
	pid_t pid;
	Clock::time_point start = Clock::now();
	int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
	posix_spawn_file_actions_destroy(&actions);
	if(err)
	{
		std::fprintf(stderr, "cannot start %s\n", program.c_str());
		std::exit(1);
	}

	double seconds = -1;
	::Window w = 0;
	Clock::time_point give_up = start+std::chrono::seconds(60);
	while(Clock::now()<give_up && waitpid(pid, nullptr, WNOHANG)==0)
	{
		if(!w)
			w = find_window(dpy);
		if(w && has_picture(dpy, w))
		{
			seconds = std::chrono::duration<double>(Clock::now()-start).count();
			break;
		}
		std::this_thread::sleep_for(std::chrono::microseconds(500));
	}

	// Its first picture is all this asks of it.
	if(kill(pid, SIGKILL)==0)
		waitpid(pid, nullptr, 0);
	return seconds;
}

} // namespace

int main(int argc, char **argv)
{
	std::string folder = (argc>1 ? argv[1] : KOV_DATA_DIR);
	unsigned runs = (argc>2 ? std::atoi(argv[2]) : 10);
	::Display *dpy = XOpenDisplay(nullptr);
	if(!dpy)
	{
		std::fprintf(stderr, "no X server: run it under one (xvfb-run)\n");
		return 1;
	}
	std::string user_dir = std::filesystem::temp_directory_path()/("kalvoro-bench-"+std::to_string(getpid()));

	// The first run brings the program and the pack into the file cache.
	run_once(dpy, folder, user_dir);
	std::vector<double> times;
	for(unsigned i=0; i<runs; ++i)
	{
		double t = run_once(dpy, folder, user_dir);
		if(t<0)
		{
			std::fprintf(stderr, "run %u: no picture within a minute\n", i+1);
			continue;
		}
		times.push_back(t);
	}
	std::filesystem::remove_all(user_dir);
	XCloseDisplay(dpy);
	if(times.empty())
		return 1;

	std::sort(times.begin(), times.end());
	std::printf("start to first picture: median %.3f s, fastest %.3f s, slowest %.3f s over %zu runs\n",
	            times[times.size()/2], times.front(), times.back(), times.size());
	return 0;
}

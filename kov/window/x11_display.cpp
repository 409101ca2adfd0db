// ScreenDisplay on Xlib, with XRandR for the display modes.

#include "kov/window/screen_display.h"

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include "kov/core/exception.h"
#include "kov/window/app_window.h"
#include "kov/window/x11_private.h"

namespace Kov {

namespace {

int handle_x_error(::Display *display, XErrorEvent *event)
{
	char text[256];
	XGetErrorText(display, event->error_code, text, sizeof(text));
	ScreenDisplay::set_pending_error("X protocol error: "+std::string(text)+" (request "
		+std::to_string(event->request_code)+"."+std::to_string(event->minor_code)+")");
	return 0;
}

// Puts the screen into a mode through the RandR screen configuration; false
// when the mode is not offered or the server refuses it.
bool set_screen_mode(::Display *display, const DisplayMode &mode)
{
	::Window root = DefaultRootWindow(display);
	XRRScreenConfiguration *config = XRRGetScreenInfo(display, root);
	if(!config)
		return false;

	int n_sizes = 0;
	XRRScreenSize *sizes = XRRConfigSizes(config, &n_sizes);
	int index = -1;
	for(int i=0; (index<0 && i<n_sizes); ++i)
		if(static_cast<unsigned>(sizes[i].width)==mode.width && static_cast<unsigned>(sizes[i].height)==mode.height)
			index = i;

	bool rate_offered = !mode.rate;
	if(index>=0 && mode.rate)
	{
		int n_rates = 0;
		short *rates = XRRConfigRates(config, index, &n_rates);
		for(int i=0; i<n_rates; ++i)
			if(static_cast<unsigned>(rates[i])==mode.rate)
				rate_offered = true;
	}

	bool done = false;
	if(index>=0 && rate_offered)
	{
		Rotation rotation;
		XRRConfigCurrentConfiguration(config, &rotation);
		Status status;
		if(mode.rate)
			status = XRRSetScreenConfigAndRate(display, config, root, index, rotation, mode.rate, CurrentTime);
		else
			status = XRRSetScreenConfig(display, config, root, index, rotation, CurrentTime);
		done = (status==RRSetConfigSuccess);
	}
	XRRFreeScreenConfigInfo(config);
	return done;
}

// Runs in the child process: waits until the game's end of the socket closes
// and, if the screen was then still switched, puts the start-up mode back.
[[noreturn]] void run_watchdog(int fd, const std::string &display_name, const DisplayMode &startup)
{
	// Hold nothing of the parent's: its server connection must close when it
	// dies, and a test runner waits for its output pipes to close.
	if(fd!=3)
	{
		::dup2(fd, 3);
		fd = 3;
	}
	::close_range(4, ~0U, 0);
	int null_fd = ::open("/dev/null", O_RDWR);
	for(int i=0; i<3; ++i)
		::dup2(null_fd, i);
	if(null_fd>2)
		::close(null_fd);

	// Signals sent to the whole process group (Ctrl+C) must not end the
	// watchdog before the game.
	for(int sig: { SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE })
		std::signal(sig, SIG_IGN);
	sigset_t none;
	sigemptyset(&none);
	sigprocmask(SIG_SETMASK, &none, nullptr);

	bool armed = false;
	while(true)
	{
		char c;
		ssize_t n = ::read(fd, &c, 1);
		if(n==1)
			armed = (c=='1');
		else if(n<0 && errno==EINTR)
			continue;
		else
			break;
	}

	if(armed)
		if(::Display *display = XOpenDisplay(display_name.c_str()))
		{
			set_screen_mode(display, startup);
			XCloseDisplay(display);
		}
	::_exit(0);
}

} // namespace

namespace X11 {

unsigned find_numlock_mask(::Display *display)
{
	unsigned mask = 0;
	KeyCode numlock = XKeysymToKeycode(display, XK_Num_Lock);
	XModifierKeymap *map = XGetModifierMapping(display);
	if(!map)
		return 0;
	for(int m=0; m<8; ++m)
		for(int k=0; k<map->max_keypermod; ++k)
			if(numlock && map->modifiermap[m*map->max_keypermod+k]==numlock)
				mask |= 1U<<m;
	XFreeModifiermap(map);
	return mask;
}

} // namespace X11


ScreenDisplay::ScreenDisplay(const std::string &name):
	priv(new Private)
{
	priv->display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
	if(!priv->display)
		throw Exception("Couldn't open display");
	// Xlib's default handler would end the process.
	XSetErrorHandler(handle_x_error);

	::Display *display = priv->display;
	priv->name = DisplayString(display);
	Bool supported = False;
	XkbSetDetectableAutoRepeat(display, True, &supported);
	priv->detectable_repeat = supported;
	priv->numlock_mask = X11::find_numlock_mask(display);

	int event_base, error_base;
	priv->has_randr = XRRQueryExtension(display, &event_base, &error_base);
	XRRScreenConfiguration *config = nullptr;
	if(priv->has_randr)
		config = XRRGetScreenInfo(display, DefaultRootWindow(display));
	if(config)
	{
		int n_sizes = 0;
		XRRScreenSize *sizes = XRRConfigSizes(config, &n_sizes);
		for(int i=0; i<n_sizes; ++i)
		{
			int n_rates = 0;
			short *rates = XRRConfigRates(config, i, &n_rates);
			if(!n_rates)
				modes.push_back(DisplayMode(sizes[i].width, sizes[i].height, 0));
			for(int j=0; j<n_rates; ++j)
				modes.push_back(DisplayMode(sizes[i].width, sizes[i].height, rates[j]));
		}

		Rotation rotation;
		int current = XRRConfigCurrentConfiguration(config, &rotation);
		if(current>=0 && current<n_sizes)
			startup_mode = DisplayMode(sizes[current].width, sizes[current].height, XRRConfigCurrentRate(config));
		XRRFreeScreenConfigInfo(config);
	}
	else
	{
		// Without RandR the screen has the one mode it runs in.
		int screen = DefaultScreen(display);
		startup_mode = DisplayMode(DisplayWidth(display, screen), DisplayHeight(display, screen), 0);
		modes.push_back(startup_mode);
	}
}

ScreenDisplay::~ScreenDisplay()
{
	// An armed watchdog puts the start-up mode back once the socket closes.
	if(priv->watchdog_fd>=0)
	{
		::close(priv->watchdog_fd);
		while(::waitpid(priv->watchdog_pid, nullptr, 0)<0 && errno==EINTR) { }
	}
	XCloseDisplay(priv->display);
}

void ScreenDisplay::switch_mode(const DisplayMode &mode)
{
	if(!priv->has_randr || !set_screen_mode(priv->display, mode))
		return;

	bool away = (mode.width!=startup_mode.width || mode.height!=startup_mode.height
		|| (mode.rate && mode.rate!=startup_mode.rate));
	if(away && priv->watchdog_fd<0)
	{
		int fds[2];
		if(::socketpair(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0, fds)==0)
		{
			pid_t pid = ::fork();
			if(pid==0)
			{
				::close(fds[0]);
				run_watchdog(fds[1], priv->name, startup_mode);
			}
			::close(fds[1]);
			if(pid>0)
			{
				priv->watchdog_pid = pid;
				priv->watchdog_fd = fds[0];
			}
			else
				::close(fds[0]);
		}
	}
	if(priv->watchdog_fd>=0 && away!=priv->mode_switched)
	{
		char c = (away ? '1' : '0');
		::send(priv->watchdog_fd, &c, 1, MSG_NOSIGNAL);
	}
	priv->mode_switched = away;
}

void ScreenDisplay::pump_messages()
{
	::Display *display = priv->display;
	while(true)
	{
		int n = XPending(display);
		check_pending_error();
		if(!n)
			return;

		XEvent event;
		XNextEvent(display, &event);
		if(event.type==MappingNotify)
		{
			XRefreshKeyboardMapping(&event.xmapping);
			priv->numlock_mask = X11::find_numlock_mask(display);
			continue;
		}
		if(event.type==KeyRelease && !priv->detectable_repeat && XEventsQueued(display, QueuedAfterReading))
		{
			// A repeated key arrives as a release and a press with the same time.
			XEvent next;
			XPeekEvent(display, &next);
			if(next.type==KeyPress && next.xkey.window==event.xkey.window && next.xkey.keycode==event.xkey.keycode
				&& next.xkey.time==event.xkey.time)
				continue;
		}
		if(AppWindow *window = find_window(event.xany.window))
			window->handle_event(event);
	}
}

} // namespace Kov

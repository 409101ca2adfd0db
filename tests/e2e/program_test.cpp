/*
 * Drives the game program through an X display as a player would. SetUp prepares a folder with
 * data and user directories and an environment. start() then spawns a Program there, and
 * wait_for_window() finds the viewable window named "Kalvoro", gives it the focus and waits for
 * its first drawn picture. grab() copies that window's pixels into a Picture. Picture and the
 * input helpers take coordinates in an 800 by 600 layout whose y grows upward and scale them to
 * the window's real size. wait_until polls a condition every 20 ms until it holds, the timeout
 * passes or the program ends, and the picture waits are built on it.
 */
#include "program_test.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "tests/support/screenshot.h"

namespace fs = std::filesystem;

namespace KovTest {

namespace {

const int layout_width = 800;
const int layout_height = 600;

std::string pack_dir()
{
	return KOV_TEST_DATA_DIR "/../../data";
}

std::string window_name(::Display *dpy, ::Window w)
{
	char *name = nullptr;
	std::string result;
	if(XFetchName(dpy, w, &name) && name)
		result = name;
	if(name)
		XFree(name);
	return result;
}

bool is_viewable(::Display *dpy, ::Window w)
{
	XWindowAttributes attr;
	return XGetWindowAttributes(dpy, w, &attr) && attr.map_state==IsViewable;
}

} // namespace

double Picture::difference(const Picture &other, int x, int y, int w, int h) const
{
	return mean(x, y, w, h, &other);
}

double Picture::brightness(int x, int y, int w, int h) const
{
	return mean(x, y, w, h, nullptr);
}

double Picture::mean(int x, int y, int w, int h, const Picture *other) const
{
	double sum = 0;
	unsigned count = 0;
	for(int j=0; j<h; ++j)
		for(int i=0; i<w; ++i)
		{
			// Example: in a 1600 by 1200 window, layout point (400, 0) gives px 400*1600/800 = 800
			// and py (599-0)*1200/600 = 1198, a row near the bottom, since layout y counts upward.
			unsigned px = (x+i)*width/layout_width;
			unsigned py = (layout_height-1-(y+j))*height/layout_height;
			// Pixels outside this picture or the other one are skipped, so pictures of different
			// sizes compare only over their shared area; an area wholly outside gives 0.
			if(px>=width || py>=height || (other && (px>=other->width || py>=other->height)))
				continue;
			for(unsigned c=0; c<3; ++c)
				sum += std::abs(int(at(px, py)[c])-(other ? int(other->at(px, py)[c]) : 0));
			count += 3;
		}
	// The result is a mean per colour channel, from 0 to 255.
	return count ? sum/count : 0;
}

void ProgramTest::SetUp()
{
	XWindowTest::SetUp();
	if(IsSkipped())
		return;
	fs::create_directory(dir/"data");
	fs::create_directories(dir/"user");
	// XDG_DATA_HOME under the test folder keeps the program's user data apart from the real
	// user's.
	env["XDG_DATA_HOME"] = dir/"user";
	env["DISPLAY"] = DisplayString(user);
	// Mesa's renderer on several threads sometimes stops presenting for
	// a long time.
	env["LP_NUM_THREADS"] = "1";
	// Selects OpenAL Soft's null backend, so the program needs no sound device.
	env["ALSOFT_DRIVERS"] = "null";
	// By the time the leak checker runs, the program has closed its display
	// and with it unloaded the OpenGL driver, whose allocations then show
	// up as leaks of no known library.  The game's own leaks are the
	// in-process tests' to find.
	const char *asan = std::getenv("ASAN_OPTIONS");
	// Example: with ASAN_OPTIONS unset this gives "detect_leaks=0"; with "a=1" it gives
	// "a=1:detect_leaks=0".
	env["ASAN_OPTIONS"] = std::string(asan ? asan : "")+(asan && *asan ? ":" : "")+"detect_leaks=0";
}

void ProgramTest::TearDown()
{
	// The program is killed before the X connection it draws on is torn down.
	program.reset();
	XWindowTest::TearDown();
}

void ProgramTest::copy_pack(bool pack_levels)
{
	for(const fs::directory_entry &e: fs::directory_iterator(pack_dir()+"/data"))
	{
		const std::string name = e.path().filename().string();
		// Without pack levels, the pack's level and series files stay out of the folder.
		if(!pack_levels && (name=="60_levels.data" || name=="70_series.data"))
			continue;
		// skip_existing keeps any file the test has already written under the same name.
		fs::copy(e.path(), dir/("data/"+name), fs::copy_options::recursive|fs::copy_options::skip_existing);
	}
	fs::copy_file(pack_dir()+"/kalvoro.data", dir/"kalvoro.data", fs::copy_options::skip_existing);
}

void ProgramTest::copy_music()
{
	fs::copy(pack_dir()+"/music", dir/"music", fs::copy_options::recursive);
}

void ProgramTest::write_user_file(const std::string &name, const std::string &content) const
{
	fs::create_directories(user_dir());
	dir.write("user/kalvoro/"+name, content);
}

std::string ProgramTest::read_user_file(const std::string &name) const
{
	return dir.read("user/kalvoro/"+name);
}

void ProgramTest::write_settings(const std::string &extra) const
{
	// The longest physics step, too: when frames come slowly, the game
	// time keeps up with the clock for longer.
	write_user_file("conf", "glow false;\nreflection false;\nshadows false;\nphysics_quality 0;\nmusic_enabled false;\n"+extra);
}

void ProgramTest::start(const std::vector<std::string> &args)
{
	// Cleared so that grab() and wait_for_window() never use the window of a previous run.
	game_window = 0;
	program.reset(new Program(KALVORO_PROGRAM, args, dir.str(), env));
}

::Window ProgramTest::wait_for_window()
{
	bool found = wait_until(
		[this] {
			::Window root_return, parent;
			::Window *children = nullptr;
			unsigned count = 0;
			if(!XQueryTree(user, DefaultRootWindow(user), &root_return, &parent, &children, &count))
				return false;
			// Only direct children of the root are searched, and the loop stops at the first
			// match.
			for(unsigned i=0; i<count && !game_window; ++i)
				if(window_name(user, children[i])=="Kalvoro" && is_viewable(user, children[i]))
					game_window = children[i];
			if(children)
				XFree(children);
			return game_window!=0;
		},
		patience);
	if(!found)
		return 0;
	// Keys go to the window that has the focus; there is no window
	// manager to give it.
	XSetInputFocus(user, game_window, RevertToParent, CurrentTime);
	XSync(user, False);
	// The first picture: anything but the black of a window not yet drawn.
	if(!wait_for_picture([](const Picture &p) { return p.brightness(0, 0, layout_width, layout_height)>1; },
	                     patience))
		return 0;
	return game_window;
}

bool ProgramTest::wait_for_exit(std::chrono::milliseconds timeout)
{
	return program->wait(timeout);
}

bool ProgramTest::wait_until(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
	const Clock::time_point end = Clock::now()+timeout;
	while(!condition())
	{
		// On timeout, or once the program has ended, the condition is checked one last time, so a
		// state reached during the last pause still counts.
		if(Clock::now()>end || (program && !program->running()))
			return condition();
		pause(std::chrono::milliseconds(20));
	}
	return true;
}

bool ProgramTest::wait_for_picture(const std::function<bool(const Picture &)> &test, std::chrono::milliseconds timeout,
                                   Picture *found)
{
	return wait_until(
		[&] {
			Picture p = grab();
			// An empty picture, from no window or a failed read, counts as not yet.
			if(p.rgb.empty() || !test(p))
				return false;
			if(found)
				*found = std::move(p);
			return true;
		},
		timeout);
}

Picture ProgramTest::grab()
{
	Picture picture;
	XWindowAttributes attr;
	if(!game_window || !XGetWindowAttributes(user, game_window, &attr))
		return picture;
	// The window may go between the two requests when the program ends.
	XErrorHandler old = XSetErrorHandler([](::Display *, XErrorEvent *) { return 0; });
	XImage *image = XGetImage(user, game_window, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
	// XSync makes any error from XGetImage arrive while the silent handler is still installed.
	XSync(user, False);
	XSetErrorHandler(old);
	if(!image)
		return picture;
	picture.width = attr.width;
	picture.height = attr.height;
	picture.rgb.resize(std::size_t(attr.width)*attr.height*3);
	unsigned char *out = picture.rgb.data();
	for(int y=0; y<attr.height; ++y)
		for(int x=0; x<attr.width; ++x)
		{
			// The shifts turn masks of 0xff0000, 0xff00 and 0xff into one byte each, as on a
			// 24-bit TrueColor visual.
			unsigned long p = XGetPixel(image, x, y);
			*out++ = (p&image->red_mask)>>16;
			*out++ = (p&image->green_mask)>>8;
			*out++ = p&image->blue_mask;
		}
	XDestroyImage(image);
	return picture;
}

Picture ProgramTest::shot(const std::string &name)
{
	Picture picture = grab();
	if(!picture.rgb.empty())
		save_picture("e2e_"+name, picture.width, picture.height, 3, picture.rgb.data(), false);
	return picture;
}

bool ProgramTest::play_first_level(const Picture &main_menu, Picture &levels)
{
	click(400, 366);
	// The level list's box takes the place of the main menu's buttons.
	if(!wait_for_picture([&](const Picture &p) { return p.difference(main_menu, 160, 50, 480, 440)>10; }, patience,
	                     &levels))
		return false;
	// The first level of the list, then Play.
	click(400, 449);
	click(560, 80);
	// A mean difference above 20 from the list, over the whole layout, counts as the level having
	// started.
	return wait_for_picture([&](const Picture &p) { return p.difference(levels, 0, 0, 800, 600)>20; }, patience);
}

void ProgramTest::point_at(int x, int y)
{
	XWindowAttributes attr;
	XGetWindowAttributes(user, game_window, &attr);
	// Window y grows downward: in an 800 by 600 window, layout (400, 78) becomes window (400,
	// 522).
	int wx = x*attr.width/layout_width;
	int wy = (layout_height-y)*attr.height/layout_height;
	int rx, ry;
	::Window child;
	// move_pointer is given coordinates on the root window.
	XTranslateCoordinates(user, game_window, DefaultRootWindow(user), wx, wy, &rx, &ry, &child);
	move_pointer(rx, ry);
	XSync(user, False);
	pause(std::chrono::milliseconds(100));
}

void ProgramTest::click(int x, int y, unsigned button)
{
	point_at(x, y);
	fake_button(button, true);
	XSync(user, False);
	pause(std::chrono::milliseconds(100));
	fake_button(button, false);
	XSync(user, False);
	// The pauses keep the press and the release apart in time, and leave the program time to react
	// before the next input.
	pause(std::chrono::milliseconds(200));
}

void ProgramTest::press(unsigned long keysym, std::chrono::milliseconds hold)
{
	fake_key(keysym, true);
	XSync(user, False);
	pause(hold);
	fake_key(keysym, false);
	XSync(user, False);
	// The gap after the release keeps the presses of type() apart as separate strokes.
	pause(std::chrono::milliseconds(60));
}

void ProgramTest::type(const std::string &text)
{
	for(char c: text)
	{
		// A one-character name is a valid keysym name for letters and digits.
		char name[2] = { c, 0 };
		press(XStringToKeysym(name));
	}
}

void ProgramTest::close_window()
{
	request_close(game_window);
	// XSync sends the close request before the caller starts waiting for the exit.
	XSync(user, False);
}

void ProgramTest::pause(std::chrono::milliseconds time)
{
	std::this_thread::sleep_for(time);
}

} // namespace KovTest

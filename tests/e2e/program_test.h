// End-to-end tests run the real game program on the test's private X
// server, in a fresh working folder with a per-user folder of its own, and
// play it through XTest input.  What they learn of it comes from outside:
// pictures of its window, the files it writes, its exit code and its
// standard error.
#ifndef KOV_TESTS_E2E_PROGRAM_TEST_H_
#define KOV_TESTS_E2E_PROGRAM_TEST_H_

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/io/temp_dir.h"
#include "tests/support/x_server.h"

#include "program.h"

namespace KovTest {

// How long a test waits for the program to get somewhere.  A run of every
// test at once under the sanitizers on a busy machine draws a frame a second
// or less; a test that goes well waits far less.
const std::chrono::seconds patience(240);

// The window's picture, rows top to bottom.
struct Picture
{
	unsigned width = 0;
	unsigned height = 0;
	std::vector<unsigned char> rgb;

	// Window coordinates, origin at the top left.
	const unsigned char *at(unsigned x, unsigned y) const { return &rgb[(std::size_t(y)*width+x)*3]; }
	// How far the two pictures lie apart inside a rectangle of the layout
	// (800 x 600, origin at the lower left): the mean difference per channel.
	double difference(const Picture &, int x, int y, int w, int h) const;
	// The mean brightness (0 to 255) inside such a rectangle.
	double brightness(int x, int y, int w, int h) const;

private:
	// Of the channels' differences from other, or of the channels themselves
	// without one.
	double mean(int x, int y, int w, int h, const Picture *other) const;
};

class ProgramTest: public XWindowTest
{
protected:
	using Clock = std::chrono::steady_clock;

	TempDir dir;
	std::unique_ptr<Program> program;
	::Window game_window = 0;
	// Replaces or adds to the program's environment.
	std::map<std::string, std::string> env;

	void SetUp() override;
	void TearDown() override;

	// The bundled pack's interface and types; its own levels and series
	// too with pack_levels.
	void copy_pack(bool pack_levels);
	// The music folder, beside the data folder.
	void copy_music();
	void write(const std::string &name, const std::string &content) const { dir.write(name, content); }
	std::string user_dir() const { return dir/"user/kalvoro"; }
	void write_user_file(const std::string &name, const std::string &content) const;
	std::string read_user_file(const std::string &name) const;
	// The settings file with the visual effects off, so that Mesa's
	// software renderer draws quickly, and extra statements.
	void write_settings(const std::string &extra = std::string()) const;

	void start(const std::vector<std::string> &args = {});
	// The program's window once it is shown and has drawn a picture.
	::Window wait_for_window();
	// Waits up to timeout for the program to end; false when it did not.
	bool wait_for_exit(std::chrono::milliseconds timeout);
	// Polls the condition every few milliseconds until it holds.
	bool wait_until(const std::function<bool()> &, std::chrono::milliseconds timeout);
	// Polls pictures of the window until one passes the test.
	bool wait_for_picture(const std::function<bool(const Picture &)> &, std::chrono::milliseconds timeout,
	                      Picture *found = nullptr);

	Picture grab();
	// A picture of the window saved as <build>/screenshots/e2e_<name>.png.
	Picture shot(const std::string &name);

	// A part of the floor that nothing crosses in the tests' levels; it
	// darkens when the game stops for a splash text.
	static const int field_x = 120, field_y = 150, field_w = 150, field_h = 150;

	static bool darkened(const Picture &p, double lit)
	{
		return p.brightness(field_x, field_y, field_w, field_h) < lit * 0.7;
	}

	// Bright letters over the stopped game, such as a panel's title or a
	// table's row: the rectangle is far brighter than the floor.
	static bool shows_bright_text(const Picture &p, int x, int y, int w, int h)
	{
		return p.brightness(x, y, w, h) > p.brightness(field_x, field_y, field_w, field_h) * 1.4;
	}

	// From the main menu, whose picture is given, the first level of the
	// level list is started.  The list's picture goes to levels; false when
	// the list or the level did not appear.
	bool play_first_level(const Picture &main_menu, Picture &levels);

	// Layout coordinates: 800 x 600, origin at the lower left.
	void point_at(int x, int y);
	void click(int x, int y, unsigned button = 1);
	void press(unsigned long keysym, std::chrono::milliseconds hold = std::chrono::milliseconds(60));
	void type(const std::string &text);
	// What a window manager sends when the player closes the window.
	void close_window();
	// Lets the program's frames run for a while.
	static void pause(std::chrono::milliseconds);
};

} // namespace KovTest

#endif

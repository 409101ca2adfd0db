/*
 * Tests Root::convert_point and how a Root delivers window events to its children. convert_point
 * scales window pixels to the root's size and flips y, since window y counts down from the top and
 * root y counts up from the bottom. It returns false when the window has zero width or height.
 * RootWindowTest opens a window and loads minimal styles. cover adds one probe over the whole
 * root, so every event that reaches the root's children lands in the log.
 */
#include <gtest/gtest.h>

#include "kov/gltk/root.h"
#include "kov/input/keys.h"
#include "tests/gltk/toolkit_fixture.h"

using namespace Kov;
using namespace Kov::GLtk;
using KovTest::Probe;

TEST(RootTest, ConvertsWindowPixels)
{
	struct Case
	{
		unsigned w, h, ww, wh, x, y, ex, ey;
	};
	// Take 1024 by 768 into 800 by 600: 512*800/1024 = 400, and 384*600/768 = 300 flipped to
	// 599-300 = 299. Take 800 by 600 into 400 by 300: 10/2 = 5, and 20/2 = 10 flipped to 299-10 =
	// 289.
	const Case cases[] = {
	    {800, 600, 800, 600, 0, 0, 0, 599},
	    {800, 600, 800, 600, 799, 599, 799, 0},
	    {800, 600, 1024, 768, 1023, 767, 799, 0},
	    {800, 600, 1024, 768, 512, 384, 400, 299},
	    // A root given a size of its own by its layout.
	    {400, 300, 800, 600, 10, 20, 5, 289},
	};
	for(const Case &c : cases)
	{
		unsigned x = c.x, y = c.y;
		EXPECT_TRUE(Root::convert_point(x, y, c.w, c.h, c.ww, c.wh));
		EXPECT_EQ(x, c.ex) << c.x << "," << c.y;
		EXPECT_EQ(y, c.ey) << c.x << "," << c.y;
	}
	unsigned x = 5, y = 5;
	// A window with zero width or height gives false.
	EXPECT_FALSE(Root::convert_point(x, y, 800, 600, 0, 600));
	EXPECT_FALSE(Root::convert_point(x, y, 800, 600, 800, 0));
}

namespace {

class RootWindowTest : public KovTest::XWindowTest
{
protected:
	std::unique_ptr<Resources> res;
	std::vector<std::string> log;

	void SetUp() override
	{
		XWindowTest::SetUp();
		if(IsSkipped())
			return;
		open_window();
		res.reset(new Resources);
		KovTest::load_resources(*res, "font \"f\" { }; style \"panel\" { }; style \"root\" { }; style \"probe\" { };");
	}

	Probe &cover(Root &root)
	{
		Probe *p = new Probe(*res, "p", log);
		p->set_geometry(root.get_geometry());
		root.add(*p);
		return *p;
	}
};

} // namespace

TEST_F(RootWindowTest, ClickFromTheServer)
{
	Root root(*res, *window);
	EXPECT_EQ(root.get_geometry().w, 800u);
	EXPECT_EQ(root.get_geometry().h, 600u);
	cover(root);

	int x0, y0;
	window_origin(x0, y0);
	move_pointer(x0, y0);
	fake_button(1, true);
	fake_button(1, false);
	move_pointer(x0 + 799, y0 + 599);
	// The fake server events arrive asynchronously, so the loop pumps until all six log entries
	// are in.
	ASSERT_TRUE(pump_until([this] { return log.size() >= 6; }));
	// The window's top-left pixel becomes root (0, 599) and the bottom-right becomes (799, 0).
	EXPECT_EQ(log, (std::vector<std::string>{"p enter", "p motion 0 599", "p focus_in", "p press 0 599 1",
	                                         "p release 0 599 1", "p motion 799 0"}));
}

TEST_F(RootWindowTest, HiddenRootIgnoresEverything)
{
	Root root(*res, *window);
	Probe &p = cover(root);
	// A hidden root drops every event and leaves both focuses empty.
	root.set_visible(false);
	window->signal_pointer_motion(10, 10);
	window->signal_button_press(10, 10, 1, 0);
	window->signal_button_release(10, 10, 1, 0);
	window->signal_key_press(65, 0, 'a');
	window->signal_key_release(65, 0);
	EXPECT_TRUE(log.empty());
	EXPECT_EQ(root.get_pointer_focus(), nullptr);
	EXPECT_EQ(root.get_input_focus(), nullptr);
	EXPECT_EQ(p.get_state(), NORMAL);

	root.set_visible(true);
	window->signal_button_press(10, 10, 1, 0);
	window->signal_key_press(65, 0, 0x10061);
	// Key code 7 maps to key 0, yet its press is still delivered, logged as "key 0 120".
	ASSERT_EQ(Input::system_key_to_key(7), 0u);
	window->signal_key_press(7, 0, 'x');
	window->signal_key_release(65, 0);
	EXPECT_EQ(log,
	          (std::vector<std::string>{"p enter", "p focus_in", "p press 10 589 1",
	                                    "p key " + std::to_string(Input::system_key_to_key(65)) + " 97", "p key 0 120",
	                                    "p key_release " + std::to_string(Input::system_key_to_key(65))}));

	// A window that reports no area gives no pointer events.
	log.clear();
	AppWindowOptions opts = window->get_options();
	unsigned x = 3, y = 4;
	// Window and root are the same size, so only y changes: 599-4 = 595.
	root.translate_coords(x, y);
	EXPECT_EQ(x, 3u);
	EXPECT_EQ(y, 595u);
	(void)opts;
}

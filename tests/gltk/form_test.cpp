/*
 * Loads a settings form with a widget of each kind into a real window through UserInterface. It
 * drives the form with clicks and faked key events, checking that a dropdown's popup takes a row
 * click over the slider it covers and that keys reach the clicked entry. It also draws the form
 * with the popup open to check pixels and save pictures. FormTest builds the interface after the
 * window fixture's setup and releases it before that fixture's teardown.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "kov/gl/texture.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/entry.h"
#include "kov/gltk/hslider.h"
#include "kov/gltk/indicator.h"
#include "kov/gltk/list.h"
#include "kov/gltk/table.h"
#include "kov/gltk/user_interface.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"

using namespace Kov;
using namespace Kov::GLtk;
using KovTest::differs_from_background;

namespace {

// A settings form with a widget of every kind, on the test skin.
const char *const form_layout = R"(
	root {
		panel "form" {
			position 40 40; size 720 520;
			label "title" { position 20 470; size 680 30; text "Settings"; };
			label "name_label" { position 20 420; size 150 30; text "Name:"; };
			entry "name" { position 180 420; size 300 30; };
			label "res_label" { position 20 370; size 150 30; text "Resolution:"; };
			dropdown "resolution" {
				position 180 370; size 300 30;
				item "640x480"; item "800x600"; item "1024x768"; item "1280x1024"; item "1600x1200"; item "1920x1080";
				item "2560x1440";
			};
			label "volume_label" { position 20 320; size 150 30; text "Volume:"; };
			hslider "volume" { position 180 320; size 300 30; range 0 10; step 1; value 7; };
			label "sound_label" { position 20 270; size 150 30; text "Sound:"; };
			toggle "sound" { position 180 270; size 140 30; text "On"; value true; };
			indicator "lamp" { position 340 270; size 30 30; };
			indicator "lamp_off" { position 380 270; size 30 30; };
			button "ok" { position 540 420; size 160 30; text "OK"; };
			button "quit" { position 540 370; size 160 30; text "Quit"; };
			list "levels" {
				position 20 40; size 300 200;
				item "First steps"; item "Bricks"; item "Walls"; item "Gates"; item "Maze"; item "Tower";
				item "Finale"; item "Bonus"; item "Extra"; item "Last";
			};
			table "scores" {
				position 340 40; size 320 160; rows 4; columns 2; column_width 0 200;
				cell_text 0 0 "Ann"; cell_text 0 1 "12000"; cell_text 1 0 "Bo"; cell_text 1 1 "9500";
				cell_text 2 0 "Cy"; cell_text 2 1 "700";
			};
			vslider "zoom" { position 680 40; size 20 200; range 0 4; step 1; value 1; };
		};
	};
)";

class FormTest: public KovTest::ToolkitWindowTest
{
protected:
	std::unique_ptr<UserInterface> ui;

	void SetUp() override
	{
		ToolkitWindowTest::SetUp();
		// When the window fixture skips, no interface is built and ui stays empty.
		if(IsSkipped())
			return;
		ui.reset(new UserInterface(*res, *window));
		KovTest::load_text(*ui, form_layout);
	}

	void TearDown() override
	{
		// ui was built on the fixture's resources and window, so it is released before the base
		// teardown runs.
		ui.reset();
		ToolkitWindowTest::TearDown();
	}

	void draw()
	{
		begin_frame();
		ui->get_root().render();
		// Unbinds the texture the last widget left bound before the frame is read or saved.
		GL::Texture::unbind();
	}
};

} // namespace

TEST_F(FormTest, DropdownPicksARowByClicks)
{
	Dropdown &drop = ui->get_widget<Dropdown>("resolution");
	HSlider &volume = ui->get_widget<HSlider>("volume");
	std::vector<std::string> chosen;
	drop.signal_item_selected.connect([&](int i, const std::string &t) { chosen.push_back(std::to_string(i)+" "+t); });
	Panel &form = ui->get_widget<Panel>("form");

	// The dropdown spans root x 220 to 519, y 410 to 439; window y is 599
	// less root y.
	click(250, 599-425);
	// ASSERT ends the test when pump_until returns false, so later clicks never land on a closed
	// form.
	ASSERT_TRUE(pump_until([&]{ return drop.is_open(); }));
	EXPECT_EQ(form.get_pointer_focus(), &drop);
	EXPECT_EQ(form.get_pointer_grab(), 255u);
	// The open dropdown is moved to the end of the form's children.
	EXPECT_EQ(form.get_children().back(), &drop);

	// Row 2 of the popup (root y 310 to 409, rows of 16 below a margin of 2)
	// lies over the volume slider.
	click(250, 599-367);
	ASSERT_TRUE(pump_until([&]{ return !chosen.empty(); }));
	EXPECT_EQ(chosen, std::vector<std::string>{ "2 1024x768" });
	EXPECT_FALSE(drop.is_open());
	EXPECT_EQ(form.get_pointer_grab(), 0u);
	// The slider under the chosen row keeps its value of 7, so the click did not pass through the
	// popup.
	EXPECT_EQ(volume.get_value(), 7);

	// Keys reach the entry that was clicked.
	click(300, 599-470);
	fake_key(XK_h, true);
	fake_key(XK_h, false);
	fake_key(XK_i, true);
	fake_key(XK_i, false);
	Entry &name = ui->get_widget<Entry>("name");
	ASSERT_TRUE(pump_until([&]{ return name.get_text()=="hi"; }));
}

TEST_F(FormTest, EveryWidgetKindOnScreen)
{
	ui->get_widget<Entry>("name").set_text("Player One");
	// Each widget is put in a state that shows in the picture: focus and text, an active lamp, a
	// selected row, a filled table cell and a chosen resolution.
	ui->get_widget<Panel>("form").set_input_focus(&ui->get_widget<Entry>("name"));
	ui->get_widget<Indicator>("lamp").set_active(true);
	ui->get_widget<List>("levels").set_selected(2);
	ui->get_widget<Table>("scores").set_cell_text(3, 0, "Dee");
	Dropdown &drop = ui->get_widget<Dropdown>("resolution");
	drop.set_selected(1);
	draw();
	save("gltk_form_closed");
	// The form is first saved with the dropdown closed, then opened by the same click as in the
	// test above and drawn again.
	click(250, 599-425);
	ASSERT_TRUE(pump_until([&]{ return drop.is_open(); }));

	draw();
	save("gltk_form");

	// The form's frame, the open popup over the slider, the text of a
	// button, and empty space.
	EXPECT_TRUE(differs_from_background(41, 300));
	EXPECT_TRUE(differs_from_background(300, 360));
	EXPECT_TRUE(differs_from_background(620, 474));
	EXPECT_FALSE(differs_from_background(20, 20));
}

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "game/app/award_screen.h"
#include "game/app/state.h"
#include "kov/gl/matrix.h"
#include "kov/gl/state.h"
#include "kov/gltk/label.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/user_interface.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"

#include "play_folder.h"

using namespace Kov;

namespace {

// Stands under the award screen in place of the play state.
class Backdrop: public State
{
public:
	std::map<std::string, unsigned> awards;
	unsigned score;
	AwardScreen *screen = nullptr;

	Backdrop(Kalvoro &a, unsigned s, const std::map<std::string, unsigned> &aw):
		State(a),
		awards(aw),
		score(s)
	{ }

	void activate() override
	{
		if(!screen)
			app.push_state(screen = new AwardScreen(app, score, awards));
		else
			done = true;
	}
	void tick() override { }

	// The overlay projection the play state leaves for the screen above it.
	void render() override
	{
		GL::matrix_mode(GL_PROJECTION);
		GL::load_identity();
		GL::ortho_bottomleft(800, 600);
		GL::matrix_mode(GL_MODELVIEW);
		GL::load_identity();
		GL::disable(GL_DEPTH_TEST);
	}
};

class AwardScreenTest: public KovTest::PlayFolderTest
{
protected:
	std::unique_ptr<KovTest::PlayKalvoro> app;

	GLtk::UserInterface &ui() { return *app->get_resources().get<GLtk::UserInterface>("game"); }
	GLtk::Panel &panel() { return ui().get_widget<GLtk::Panel>("pnl_awards"); }
	std::string total_text() { return ui().get_widget<GLtk::Label>("lbl_total_score").get_text(); }
};

} // namespace

TEST_F(AwardScreenTest, RowsGrowThePanelForTheScreensLifetime)
{
	app = start_app();
	const GLtk::Geometry before = panel().get_geometry();
	const size_t children = panel().get_children().size();
	const GLtk::Geometry name = ui().get_widget<GLtk::Label>("lbl_award_name").get_geometry();
	const GLtk::Geometry number = ui().get_widget<GLtk::Label>("lbl_total_score").get_geometry();
	{
		AwardScreen screen(*app, 1200, { { "Juggler (3)", 300 }, { "Immortal", 1000 }, { "Collector (50%)", 500 } });
		EXPECT_FALSE(screen.is_opaque());
		EXPECT_EQ("1200", total_text());
		const GLtk::Geometry grown = panel().get_geometry();
		EXPECT_EQ(before.x, grown.x);
		EXPECT_EQ(before.y, grown.y);
		EXPECT_EQ(before.w, grown.w);
		EXPECT_EQ(before.h+3*name.h, grown.h);

		// In name order, from three rows up, 25 pixels apart.
		std::vector<std::string> texts;
		auto i = panel().get_children().begin();
		std::advance(i, children);
		for(int row = 0; row<3; ++row)
		{
			auto *name_label = dynamic_cast<GLtk::Label *>(*i++);
			auto *number_label = dynamic_cast<GLtk::Label *>(*i++);
			ASSERT_TRUE(name_label && number_label);
			texts.push_back(name_label->get_text()+" "+number_label->get_text());
			const int y = name.y+3*static_cast<int>(name.h)-25*row;
			EXPECT_EQ(y, name_label->get_geometry().y);
			EXPECT_EQ(name.x, name_label->get_geometry().x);
			EXPECT_EQ(y, number_label->get_geometry().y);
			EXPECT_EQ(number.x, number_label->get_geometry().x);
			EXPECT_EQ(number.w, number_label->get_geometry().w);
			EXPECT_EQ("number", number_label->get_style_name());
		}
		EXPECT_EQ((std::vector<std::string>{ "Collector (50%) 500", "Immortal 1000", "Juggler (3) 300" }), texts);
	}
	EXPECT_EQ(before.h, panel().get_geometry().h);
	EXPECT_EQ(children, panel().get_children().size());
}

// Short frames carry their part of a point into the next, so a row takes
// its time (the square root of its points, in hundredths of a second)
// whatever the frames, and the total ends at the score plus every award.
TEST_F(AwardScreenTest, CountsEveryPointWhateverTheFrames)
{
	app = start_app();
	const std::map<std::string, unsigned> awards{ { "Collector (10%)", 1 }, { "Immortal", 2500 }, { "Juggler (2)", 7 } };
	struct Case
	{
		const char *name;
		std::vector<double> frame_ms;
	};
	const Case cases[] = {
		{ "a tenth of a millisecond", { 0.1 } },
		{ "sixty a second", { 16.667 } },
		{ "mixed", { 0.1, 33, 0.3, 7 } },
		{ "one long frame", { 5000 } },
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.name);
		AwardScreen screen(*app, 100, awards);
		screen.start();
		unsigned k = 0;
		for(const auto &award: awards)
		{
			SCOPED_TRACE(award.first);
			double counted_ms = 0;
			double last_ms = 0;
			while(screen.is_counting() && counted_ms<60000)
			{
				last_ms = c.frame_ms[k++%c.frame_ms.size()];
				screen.count(Time::TimeDelta(static_cast<std::int64_t>(last_ms*1000)));
				counted_ms += last_ms;
			}
			// Done within the frame in which its time ran out.
			const double row_ms = std::sqrt(award.second)*10;
			EXPECT_GE(counted_ms, row_ms-0.01);
			EXPECT_LT(counted_ms-last_ms, row_ms);
			screen.next_award();
		}
		EXPECT_EQ(100u+1+2500+7, screen.get_total());
		EXPECT_EQ("2608", total_text());
	}
}

// A 0-point award counts at once; the screen ends on the application's
// frames and timers and leaves the play state below activated.
TEST_F(AwardScreenTest, ZeroPointAwardStillEnds)
{
	Backdrop *backdrop = nullptr;
	app = start_app({}, [&](Kalvoro &a) { return backdrop = new Backdrop(a, 40, { { "Immortal", 0 }, { "Juggler (2)", 4 } }); });
	ASSERT_NE(nullptr, backdrop);
	backdrop->activate();
	ASSERT_NE(nullptr, backdrop->screen);

	bool saved = false;
	const bool ended = run_until(*app, [&] {
		if(!saved && backdrop->screen && total_text()=="44" && app->get_states().size()==2)
		{
			glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
			backdrop->render();
			backdrop->screen->render();
			KovTest::save_screenshot("award_screen", app->get_window_width(), app->get_window_height());
			// The panel is drawn though the layout hides it.
			const GLtk::Geometry &g = panel().get_geometry();
			EXPECT_FALSE(KovTest::read_pixel(g.x+g.w/2, g.y+g.h/2)==KovTest::black);
			EXPECT_EQ(KovTest::black, KovTest::read_pixel(g.x/2, g.y/2));
			saved = true;
		}
		return app->get_states().empty();
	});
	EXPECT_TRUE(ended);
	EXPECT_TRUE(saved);
}

#include "game/app/award_screen.h"

#include <algorithm>
#include <cmath>

#include "game/app/kalvoro.h"
#include "kov/core/time.h"
#include "kov/gltk/label.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/user_interface.h"
#include "kov/strings/lexical_cast.h"

using namespace Kov;

namespace {

// Whatever the template row's height, the rows lie this far apart.
const int row_step = 25;

} // namespace

AwardScreen::AwardScreen(Kalvoro &a, unsigned score, const std::map<std::string, unsigned> &awards):
	State(a),
	pnl_awards(nullptr),
	lbl_total_score(nullptr),
	saved_geometry(0, 0, 1, 1),
	total(score),
	current(rows.end()),
	speed(0),
	carry(0)
{
	opaque = false;

	Resources &resources = app.get_resources();
	GLtk::UserInterface &ui = *resources.get<GLtk::UserInterface>("game");
	GLtk::Panel &panel = ui.get_widget<GLtk::Panel>("pnl_awards");
	lbl_total_score = &ui.get_widget<GLtk::Label>("lbl_total_score");
	lbl_total_score->set_text(lexical_cast(total));

	const GLtk::Geometry &name_geom = ui.get_widget<GLtk::Label>("lbl_award_name").get_geometry();
	const GLtk::Geometry &number_geom = lbl_total_score->get_geometry();

	const unsigned n = awards.size();
	saved_geometry = panel.get_geometry();
	// Set only now, so that the destructor restores only what was changed.
	pnl_awards = &panel;
	panel.set_size(saved_geometry.w, saved_geometry.h+n*name_geom.h);

	GLtk::Resources &ui_resources = resources.get_ui_resources();
	int y = name_geom.y+n*name_geom.h;
	for(const auto &award: awards)
	{
		Row row;
		row.points = award.second;
		row.name_label.reset(new GLtk::Label(ui_resources, award.first));
		row.name_label->set_geometry(GLtk::Geometry(name_geom.x, y, name_geom.w, name_geom.h));
		panel.add(*row.name_label);
		row.number_label.reset(new GLtk::Label(ui_resources, lexical_cast(award.second)));
		row.number_label->set_style("number");
		row.number_label->set_geometry(GLtk::Geometry(number_geom.x, y, number_geom.w, number_geom.h));
		panel.add(*row.number_label);
		rows.push_back(std::move(row));
		y -= row_step;
	}
	current = rows.end();

	app.add_timer(Time::sec).connect(sigc::mem_fun(*this, &AwardScreen::start));
}

AwardScreen::~AwardScreen()
{
	// The labels leave the panel as they go.
	rows.clear();
	if(pnl_awards)
		pnl_awards->set_geometry(saved_geometry);
}

bool AwardScreen::start()
{
	current = rows.begin();
	begin_row();
	return false;
}

bool AwardScreen::next_award()
{
	if(current!=rows.end())
		++current;
	if(current==rows.end())
		app.add_timer(Time::sec).connect(sigc::mem_fun(*this, &AwardScreen::finish));
	else
		begin_row();
	return false;
}

bool AwardScreen::finish()
{
	done = true;
	return false;
}

void AwardScreen::begin_row()
{
	if(current==rows.end())
		return;
	speed = std::sqrt(static_cast<float>(current->points))*100;
	carry = 0;
	// A row of no points counts at once, or nothing would move on.
	if(!current->points)
		app.add_timer(Time::msec*500).connect(sigc::mem_fun(*this, &AwardScreen::next_award));
}

void AwardScreen::tick()
{
	Time::TimeStamp now = Time::monotonic_now();
	Time::TimeDelta elapsed = now-last_tick;
	last_tick = now;
	count(elapsed);
}

void AwardScreen::count(const Time::TimeDelta &elapsed)
{
	if(!is_counting())
		return;

	// Reckoned in floating point: a long frame (or the first one, from a
	// zero time) would not fit an unsigned count.
	double amount = std::max(elapsed, Time::zero)/Time::sec*speed+carry;
	unsigned &points = current->points;
	if(amount>=points)
	{
		total += points;
		points = 0;
		carry = 0;
	}
	else
	{
		unsigned whole = static_cast<unsigned>(amount);
		total += whole;
		points -= whole;
		carry = amount-whole;
	}

	current->number_label->set_text(lexical_cast(points));
	lbl_total_score->set_text(lexical_cast(total));
	if(!points)
		app.add_timer(Time::msec*500).connect(sigc::mem_fun(*this, &AwardScreen::next_award));
}

void AwardScreen::render()
{
	// Drawn whether or not the layout shows it.
	pnl_awards->render();
}

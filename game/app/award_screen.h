// Shown over the play state after a cleared level that earned awards: one row
// per award, counted one after the other into the total, after which the
// screen ends itself.  It takes no input.
#ifndef GAME_APP_AWARD_SCREEN_H_
#define GAME_APP_AWARD_SCREEN_H_

#include <list>
#include <map>
#include <memory>
#include <string>

#include <sigc++/trackable.h>

#include "game/app/state.h"
#include "kov/core/time_delta.h"
#include "kov/core/time_stamp.h"
#include "kov/gltk/geometry.h"

namespace Kov {
namespace GLtk {
class Label;
class Panel;
} // namespace GLtk
} // namespace Kov

class AwardScreen: public State, public sigc::trackable
{
private:
	struct Row
	{
		// Still to count.
		unsigned points;
		std::unique_ptr<Kov::GLtk::Label> name_label;
		std::unique_ptr<Kov::GLtk::Label> number_label;
	};

	Kov::GLtk::Panel *pnl_awards;
	Kov::GLtk::Label *lbl_total_score;
	Kov::GLtk::Geometry saved_geometry;
	unsigned total;
	std::list<Row> rows;
	std::list<Row>::iterator current;
	Kov::Time::TimeStamp last_tick;
	// Points per second for the current row.
	float speed;
	// The part of a point counted but not yet shown, carried into the next
	// frame so that short frames still add up.
	double carry;

public:
	// awards maps each award's name to its points; it is read here only.
	AwardScreen(Kalvoro &, unsigned score, const std::map<std::string, unsigned> &awards);
	~AwardScreen() override;

	void tick() override;
	void render() override;

	// Counts the current row on by one frame of the given length.
	void count(const Kov::Time::TimeDelta &elapsed);

	// Timer slots; each fires once.
	bool start();
	bool next_award();
	bool finish();

	unsigned get_total() const { return total; }
	// True while a row has points left to count.
	bool is_counting() const { return current!=rows.end() && current->points; }

private:
	void begin_row();
};

#endif

// The play state: one level, or a series of levels one after another.  It
// owns the World of the level in play, steps it at a fixed rate, draws it
// under the heads-up display, keeps score and lives, and runs what comes
// around play: pause, the cleared level and its awards, the next level, the
// end of the game and the entry of the score in the high scores.
#ifndef GAME_APP_GAME_H_
#define GAME_APP_GAME_H_

#include <memory>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include "game/app/state.h"
#include "kov/core/time_delta.h"
#include "kov/core/time_stamp.h"

namespace Kov {
namespace GL {
class Font;
}
namespace GLtk {
class Label;
class Panel;
class Root;
} // namespace GLtk
} // namespace Kov

class Level;
class Series;
class SplashText;
class World;

class Game: public State, public sigc::trackable
{
public:
	enum Phase
	{
		PLAYING,
		AWARDS,
		PAUSED,
		CLEARED,
		GAME_OVER,
		// Something went wrong that play cannot go on from; the message is
		// shown before the game ends.
		FAILED
	};

private:
	const Series *series;
	unsigned level_index;
	std::unique_ptr<World> world;
	unsigned score;
	int lives;
	Phase phase;
	Kov::GLtk::Root *ui_root;
	Kov::GLtk::Label *lbl_score;
	Kov::GLtk::Label *lbl_level;
	Kov::GLtk::Label *lbl_lives;
	Kov::GLtk::Label *lbl_framerate;
	Kov::GLtk::Label *lbl_tickperf;
	Kov::GLtk::Label *lbl_objects;
	Kov::GLtk::Label *lbl_contacts;
	Kov::GLtk::Panel *pnl_message;
	Kov::GLtk::Label *lbl_message_title;
	Kov::GLtk::Label *lbl_message;
	Kov::Time::TimeDelta tick_interval;
	// While playing, when the next step is due; otherwise the time of the
	// previous frame.
	Kov::Time::TimeStamp step_time;
	unsigned last_steps;
	std::unique_ptr<SplashText> splash;
	// Empty: the score is not recorded.
	std::string board;
	bool slow_motion;
	// The timers of the game's flow; a failure ends them all.
	std::vector<sigc::connection> pending;

public:
	// Throw what keeps the first level from starting.
	Game(Kalvoro &, const Level &, const std::string &board);
	Game(Kalvoro &, const Series &, const std::string &board);
	~Game() override;

	// A game whose first level cannot start shows why and goes back to the
	// screen it came from, as a failing next level does.
	static Game *start(Kalvoro &, const Level &, const std::string &board);
	static Game *start(Kalvoro &, const Series &, const std::string &board);

	void activate() override;
	void tick() override;
	void render() override;

	Phase get_phase() const { return phase; }
	unsigned get_score() const { return score; }
	int get_lives() const { return lives; }
	World &get_world() const { return *world; }
	unsigned get_last_steps() const { return last_steps; }

	// The step length for a physics quality; qualities past the table take
	// its last entry.
	static Kov::Time::TimeDelta step_length(unsigned quality);
	// Lives at the start of a game: never fewer than one, or the game could
	// not end.
	static int start_lives(unsigned difficulty);

private:
	// Everything but the first level.
	Game(Kalvoro &, const Series *, const std::string &board);
	void init_hud();
	void start_level(const Level &);
	template <typename F> void start_first_level(const F &);
	void after(const Kov::Time::TimeDelta &, bool (Game::*)());
	void set_phase(Phase);

	void add_score(unsigned);
	bool ball_lost();
	void level_cleared();
	void extra_life();

	void toggle_pause();
	void toggle_slow_motion();
	void leave();

	bool show_awards();
	bool next_level();
	bool end_game();

	// Ends the game with the message shown for a while; the game goes back
	// to the screen it came from, and nothing else that was due runs.
	void fail(const std::string &title, const std::string &message);
	bool leave_failed();
	void show_splash(const std::string &text, float r, float g, float b);
	const Kov::GL::Font &get_splash_font() const;
	void update_lives();
	void update_performance();
};

#endif
